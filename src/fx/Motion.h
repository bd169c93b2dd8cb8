// Motion: the player's "reduced motion" setting as the effects read it. While it is on, jolts (lurches,
// bumps) travel a quarter as far, the camera does not shake, faces do not bounce, confetti and sparks are
// thinned and the cloud re-deal fades instead of sweeping. Only looks change: no timing, no rule and no
// random draw of the game depends on it.
#pragma once

namespace cc::Motion {

bool Reduced();
void SetReduced(bool reduced);

// How far a jolt travels: all of it, or a quarter while motion is reduced.
float JoltScale();
// How many of a burst's particles are shown: all, or a third while motion is reduced (at least one).
int Thinned(int count);

}  // namespace cc::Motion
