#include "ui/UiMath.h"

#include <cmath>

#include "base/Input.h"
#include "core/Camera.h"
#include "ui/UiCanvas.h"
#include "ui/UiRectTransform.h"

namespace cc::UiMath {

Vector2 ViewportToScreen(Vector2 v) {
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height())};
}

Vector2 ScreenToViewport(Vector2 s) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0};
}

Vector2 ViewportToCanvas(const Canvas& canvas, Vector2 v) {
  Vector2 size = canvas.size();
  return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

Vector2 ScreenToCanvas(const Canvas& canvas, Vector2 screen) { return canvas.ScreenToCanvas(screen); }

Vector2 AnchoredPositionForScreenPoint(const RectTransform& rect, Vector2 screen) {
  const GameObject* parent = rect.gameObject()->parent();
  Vector3 local{screen.x, screen.y, 0};
  if (parent) {
    // Along the screen's depth axis onto the parent's plane, so a parent tilted or scaled flat in depth
    // still maps the point it shows there.
    Vector3 p0 = parent->InverseTransformPoint({screen.x, screen.y, 0});
    Vector3 p1 = parent->InverseTransformPoint({screen.x, screen.y, 1});
    Vector3 d = p1 - p0;
    float t = std::fabs(d.z) > 1e-9f ? -p0.z / d.z : 0.0f;
    local = p0 + d * t;
  }
  Vector3 lp = rect.gameObject()->localPosition();
  Vector2 anchored = rect.anchoredPosition();
  // anchoredPosition and localPosition differ by the anchor offset, which the move does not change.
  return {anchored.x + (local.x - lp.x), anchored.y + (local.y - lp.y)};
}

Vector2 AnchoredPositionForViewportPoint(const RectTransform& rect, Vector2 viewport) {
  return AnchoredPositionForScreenPoint(rect, ViewportToScreen(viewport));
}

Vector2 AnchoredPositionForWorldPoint(const RectTransform& rect, const Camera& camera, Vector3 world) {
  Vector3 v = camera.WorldToViewportPoint(world);
  return AnchoredPositionForViewportPoint(rect, {v.x, v.y});
}

}  // namespace cc::UiMath
