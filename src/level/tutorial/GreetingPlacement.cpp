/*
 * Places the guide only once, so enabling it again does not undo a later move.
 */
#include "level/tutorial/GreetingPlacement.h"

#include <algorithm>

namespace cc {

void GreetingPlacement::OnEnable() {
  if (placed_ || !canvas) return;
  placed_ = true;
  if (auto* rt = gameObject()->GetComponent<RectTransform>())
    rt->SetAnchoredPosition({0, std::max(minY, canvas->size().y * share)});
}

}  // namespace cc
