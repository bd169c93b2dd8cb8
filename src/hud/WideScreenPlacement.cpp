/*
 * Moves a rectangle to its narrow or wide anchored position each frame, writing it only when it
 * differs.
 */
#include "hud/WideScreenPlacement.h"

#include "fx/ObjectGapAdjuster.h"
#include "ui/UiRectTransform.h"

namespace cc {

void WideScreenPlacement::LateUpdate() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  const Vector2 p = MatchNarrowerSide::IsWide() ? widePosition : narrowPosition;
  if (!(rt->anchoredPosition() == p)) rt->SetAnchoredPosition(p);
}

}  // namespace cc
