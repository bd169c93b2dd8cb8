/*
 * Casts a ray through the element's centre and moves the object to where it meets the plane.
 */
#include "hud/FollowUiElement.h"

#include "core/Camera.h"

namespace cc {

void FollowUiElement::LateUpdate() {
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  Camera* cam = camera_ ? camera_.get() : nullptr;
  if (!cam || !element) return;
  Vector2 s = element->ScreenRectBottomLeft().center();
  Ray r = cam->ScreenPointToRay({s.x, s.y, 0});
  // A level ray has no single crossing, so the old position stays.
  if (r.direction.y == 0) return;
  float t = (height - r.origin.y) / r.direction.y;
  gameObject()->SetPosition(r.origin + r.direction * t);
}

}  // namespace cc
