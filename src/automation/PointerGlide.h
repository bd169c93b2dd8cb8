// PointerGlide: how a scripted or automatic finger moves between two screen points. It glides in small
// steps, one per frame, and then rests on the target until the physics has stepped at least once with the
// probe there: the board only notices the finger through trigger events at fixed steps, so a finger that
// lifts in the frame it arrives can leave the last cell unconnected.
#pragma once

#include <algorithm>
#include <cmath>

#include "base/Input.h"
#include "base/Math.h"
#include "core/World.h"

namespace cc {

struct PointerGlide {
  // About 1 % of the screen's height per frame, so a glide covers the same share of the board on every
  // screen size.
  static constexpr float kScreenFractionPerFrame = 0.01f;
  static constexpr int kMinFrames = 3;
  // Across the longest side of the widest screen at the pace above: a glide always ends.
  static constexpr int kMaxFrames = 1000;

  static int GlideFrames(Vector2 from, Vector2 to) {
    float perFrame = std::max(1.0f, kScreenFractionPerFrame * static_cast<float>(Screen::height()));
    const float frames = std::ceil((to - from).Length() / perFrame);
    if (!(frames < static_cast<float>(kMaxFrames))) return kMaxFrames;  // NaN too
    return std::max(kMinFrames, static_cast<int>(frames));
  }
  // Frames to hold still on the target so that a fixed step sees the probe's last position.
  static int DwellFrames(float frameSeconds) {
    if (frameSeconds <= 0) return 1;
    return std::max(1, static_cast<int>(std::ceil(GameTime::kFixedDeltaTime / frameSeconds - 1e-4f)));
  }
};

}  // namespace cc
