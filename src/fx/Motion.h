// Motion: the player's "reduced motion" setting as the effects read it. While it is on, jolts (lurches,
// bumps) travel a quarter as far, the camera does not shake, faces do not bounce, confetti and sparks are
// thinned and the cloud re-deal fades instead of sweeping. Only looks change: no timing, no rule and no
// random draw of the game depends on it.
#pragma once

namespace cc {
class GameObject;
}

namespace cc::Motion {

bool Reduced();
void SetReduced(bool reduced);

// How far a jolt travels: all of it, or a quarter while motion is reduced.
float JoltScale();
// The share of an effect's particles that is emitted (confetti, sparks): all, or a third while motion is
// reduced.
float ParticleShare();
// Reduced motion's looks applied to every particle system under o (ParticleSystem::emitShare).
void ThinParticles(GameObject* o);

}  // namespace cc::Motion
