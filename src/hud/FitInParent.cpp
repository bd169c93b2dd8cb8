/*
 * Shrinks an element each frame to the tighter of its width and height ratios.
 */
#include "hud/FitInParent.h"

#include <algorithm>

#include "ui/UiRectTransform.h"

namespace cc {

float FitInParent::ScaleFor(Vector2 size, float margin, Vector2 room) {
  if (size.x <= 0 || size.y <= 0) return 1;
  const float sx = (room.x - 2 * margin) / size.x;
  const float sy = (room.y - 2 * margin) / size.y;
  // Size 400 by 600, margin 20 and room 500 by 520 give 1.15 and 0.8, so 0.8; the 0.1 floor keeps
  // the scale positive.
  return std::clamp(std::min(sx, sy), 0.1f, 1.0f);
}

void FitInParent::LateUpdate() {
  GameObject* p = gameObject()->parent();
  auto* room = p ? p->GetComponent<RectTransform>() : nullptr;
  if (!room) return;
  const float s = ScaleFor(size, margin, room->rect().size());
  if (gameObject()->localScale().x != s) gameObject()->SetLocalScale({s, s, 1});
}

}  // namespace cc
