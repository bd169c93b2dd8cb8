// The fixed step, in seconds, at which FixedUpdate and the physics world run.
#pragma once

namespace cc {

inline constexpr float kFixedDeltaTime = 0.02f;

}  // namespace cc
