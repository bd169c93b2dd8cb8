/*
 * Turns screen insets into the size and offset of a stretched rectangle, writing them only when
 * they differ.
 */
#include "hud/SafeAreaFit.h"

#include <algorithm>

#include "base/Input.h"
#include "ui/UiRectTransform.h"

namespace cc {

void SafeAreaFit::LateUpdate() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt || !canvas) return;
  const float s = std::max(1e-3f, canvas->scaleFactor());
  const Screen::Insets in = Screen::safeInsets();
  // Top 100, bottom 40 and scale 2 give height -70 and y offset -15.
  const Vector2 size{-(in.left + in.right) / s, -(in.top + in.bottom) / s};
  const Vector2 pos{(in.left - in.right) * 0.5f / s, (in.bottom - in.top) * 0.5f / s};
  if (!(rt->sizeDelta() == size) || !(rt->anchoredPosition() == pos))
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, pos, size);
}

}  // namespace cc
