/*
 * Swings the scale between 0.955 and 1.045 every 1.1 s while pressable, and rests at 1 otherwise.
 */
#include "level/tutorial/PromptPulse.h"

#include <cmath>

#include "base/Math.h"
#include "core/World.h"

namespace cc {

void PromptPulse::Update() {
  float t = static_cast<float>(Time().time);
  float s = button && button->interactable ? 1.0f + 0.045f * std::sin(t * 2 * kPi / 1.1f) : 1.0f;
  gameObject()->SetLocalScale({s, s, 1});
}

}  // namespace cc
