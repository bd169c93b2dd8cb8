/*
 * Poses the mascot from the clock and the tutorial's typing state, skipping parts that are not
 * set. Only the hop's start and the last text length carry over between frames.
 */
#include "level/tutorial/ToviLook.h"

#include <cmath>

#include "base/Math.h"
#include "core/World.h"

namespace cc {

void ToviLook::OnEnable() { hopStart_ = static_cast<float>(Time().time); }

void ToviLook::Update() {
  const float t = static_cast<float>(Time().time);
  const bool talking = tutorial && tutorial->typing();
  if (tutorial && tutorial->tutorialText) {
    size_t length = tutorial->tutorialText->text.size();
    // Typing only appends, so a shorter text means the label was cleared.
    if (length < lastLength_) hopStart_ = t;  // a new line began
    lastLength_ = length;
  }
  if (body) {
    float hop = 0;
    float since = t - hopStart_;
    // Half a sine wave: up 18 units at 0.18 s and down again by 0.36 s.
    if (hopStart_ >= 0 && since < 0.36f) hop = 18 * std::sin(since / 0.36f * kPi);
    body->SetAnchoredPosition({0, 5 * std::sin(t * 2 * kPi / 1.7f) + hop});
  }
  if (eyes) {
    // The eyes close for the last 0.15 s of each 3.4 s cycle.
    float phase = std::fmod(t + 1.1f, 3.4f);
    float squash = phase > 3.25f ? 0.12f : 1.0f;
    eyes->SetLocalScale({1, squash, 1});
  }
  if (mouth) {
    float open = talking ? 0.35f + 0.65f * std::fabs(std::sin(t * 15)) : 1.0f;
    mouth->SetLocalScale({talking ? 0.9f : 1.0f, open, 1});
  }
  if (pupils) pupils->SetLocalPosition({talking ? 5.0f : 0.0f, talking ? -2.0f : 0.0f, 0});
  if (antenna) antenna->SetLocalRotation(Quaternion::Euler(0, 0, 9 * std::sin(t * 3.3f)));
}

}  // namespace cc
