#include "level/tutorial/FocusVeil.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"
#include "core/World.h"

namespace cc {

void FocusVeil::LateUpdate() {
  if (!canvas || !veil) return;
  const bool shown = focus && focus->gameObject()->activeInHierarchy();
  const float step = Time().deltaTime / kFadeSeconds;
  alpha = shown ? std::min(1.0f, alpha + step) : std::max(0.0f, alpha - step);

  const float s = canvas->scaleFactor();
  const Vector2 half = canvas->size() * 0.5f;
  Vector2 centre{0, 0}, size{0, 0};
  if (focus) {
    cc::Rect r = focus->ScreenRectBottomLeft();
    centre = canvas->ScreenToCanvas(r.center());
    size = r.size() / s;
  }
  // A hole far off the screen is held just outside its edge, where the veil still covers everything.
  const bool onScreen =
      std::fabs(centre.x) < half.x + size.x * 0.5f && std::fabs(centre.y) < half.y + size.y * 0.5f;
  centre.x = std::clamp(centre.x, -half.x - size.x, half.x + size.x);
  centre.y = std::clamp(centre.y, -half.y - size.y, half.y + size.y);
  const float radius = std::min({kHoleRadius, size.x * 0.5f, size.y * 0.5f});

  // The veil's outer corners are arcs of its reach round the hole's corners: the reach must exceed the
  // distance from the hole to the screen's farthest corner, or a wide screen shows the arc.
  const float reach = std::max(kReach, 2 * (half.x + half.y) + size.x + size.y);
  auto* rt = veil->gameObject()->GetComponent<RectTransform>();
  rt->SetAnchoredPosition(centre);
  rt->SetSizeDelta(size + Vector2{2 * reach, 2 * reach});
  veil->outlineWidth = reach;
  veil->cornerRadius = reach + radius;
  veil->outlineColor = {veilColor.r, veilColor.g, veilColor.b, veilColor.a * alpha};
  veil->SetEnabled(alpha > 0);

  if (frame) {
    auto* fr = frame->gameObject()->GetComponent<RectTransform>();
    fr->SetAnchoredPosition(centre);
    fr->SetSizeDelta(size + Vector2{12, 12});
    frame->cornerRadius = radius + 6;
    float glow = 0.85f + 0.15f * std::sin(static_cast<float>(Time().time) * 2 * kPi / 1.2f);
    frame->outlineColor = {edgeColor.r, edgeColor.g, edgeColor.b, onScreen ? alpha * glow : 0.0f};
  }
}

}  // namespace cc
