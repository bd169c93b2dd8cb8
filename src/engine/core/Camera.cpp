/*
 * World points are projected on the camera's right, up and forward axes to get viewport
 * coordinates, and the viewport is scaled by the screen size to get pixels; the reverse path
 * undoes these steps. Position and rotation come from the owning object, and the screen size is
 * read afresh on each call.
 */
#include "core/Camera.h"

#include "base/Input.h"
#include "core/World.h"

namespace cc {

// Searches the tree anew on each call; with several matches the order of roots and children
// decides.
Camera* Camera::main() {
  if (!World::Exists()) return nullptr;
  for (GameObject* root : World::Get().RootObjects())
    for (Camera* c : root->GetComponentsInChildren<Camera>())
      if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera::View Camera::view() const {
  const GameObject* o = gameObject();
  // The far plane is left out because no mapping here uses it.
  return {o->position(), o->rotation(), orthographicSize, nearClipPlane, Screen::width(), Screen::height()};
}

float Camera::aspect() const {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                              : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
  GameObject* o = gameObject();
  Vector3 d = p - o->position();
  float h = orthographicSize;
  // With a size of 5, a point 5 units above the camera gets y = 0.5 + 5 / 10 = 1, the top edge.
  // The z is the distance along forward, negative behind the camera.
  return {0.5f + Vector3::Dot(d, o->right()) / (2 * h * aspect()), 0.5f + Vector3::Dot(d, o->up()) / (2 * h),
          Vector3::Dot(d, o->forward())};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  GameObject* o = gameObject();
  float h = orthographicSize;
  return o->position() + o->right() * ((v.x - 0.5f) * 2 * h * aspect()) + o->up() * ((v.y - 0.5f) * 2 * h) +
         o->forward() * v.z;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
  Vector3 v = ScreenToViewportPoint(screenPoint);
  // The depth passed in is replaced, so the ray starts on the near plane whatever z the caller
  // gives.
  v.z = nearClipPlane;
  return Ray{ViewportToWorldPoint(v), gameObject()->forward()};
}

}  // namespace cc
