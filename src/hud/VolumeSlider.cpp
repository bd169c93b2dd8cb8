/*
 * Turns presses and drags on the track into stepped volumes passed to set, then redraws from get
 * late in the frame, so the picture follows the stored value.
 */
#include "hud/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "base/Input.h"
#include "ui/UiEventSystem.h"

namespace cc {

int VolumeSlider::ValueAt(float x, float left, float right, int step) {
  if (right <= left) return 0;
  const float f = std::clamp((x - left) / (right - left), 0.0f, 1.0f);
  const int s = std::max(step, 1);
  // Track 100 to 300, x 175 and step 10 give 37.5 per cent, 3.75 steps, so 40. The clamp matters
  // for steps that do not divide 100: 40 would round up to 120.
  return std::clamp(static_cast<int>(std::lround(f * 100.0f / static_cast<float>(s))) * s, 0, 100);
}

void VolumeSlider::Update() {
  if (!track || !set) return;
  const Vector3 m = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    Graphic* hit = UiEventSystem::Raycast({m.x, m.y});
    dragging_ = false;
    // Walking up the parents lets a press on a child of the track count too.
    for (GameObject* o = hit ? hit->gameObject() : nullptr; o && !dragging_; o = o->parent())
      dragging_ = o == track->gameObject();
  }
  // The button-down test lets a press released within the same frame still set the volume.
  if (!Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) dragging_ = false;
  if (!dragging_) return;
  const Rect r = track->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  const int v = ValueAt(m.x, r.xMin(), r.xMax(), step);
  if (!get || get() != v) set(v);
}

void VolumeSlider::LateUpdate() {
  if (!get) return;
  const int v = std::clamp(get(), 0, 100);
  const float f = static_cast<float>(v) / 100.0f;
  if (fill) fill->Set({0, 0}, {f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  if (knob) knob->Set({f, 0.5f}, {f, 0.5f}, {0.5f, 0.5f}, {0, 0}, knob->sizeDelta());
  if (valueText) valueText->text = std::to_string(v) + "%";
}

}  // namespace cc
