/*
 * Keeps one global flag from which the jolt and particle factors are worked out at each call.
 */
#include "fx/Motion.h"

#include "core/GameObject.h"
#include "render/ParticleSystem.h"

namespace cc::Motion {

namespace {
bool gReduced = false;
constexpr float kReducedJolt = 0.25f;
constexpr float kThinnedShare = 1.0f / 3.0f;
}  // namespace

bool Reduced() { return gReduced; }
void SetReduced(bool reduced) { gReduced = reduced; }
float JoltScale() { return gReduced ? kReducedJolt : 1.0f; }
float ParticleShare() { return gReduced ? kThinnedShare : 1.0f; }

// The share is stored in each system, so a later SetReduced reaches them only through another
// call.
void ThinParticles(GameObject* o) {
  if (!o) return;
  for (ParticleSystem* ps : o->GetComponentsInChildren<ParticleSystem>(true)) ps->emitShare = ParticleShare();
}

}  // namespace cc::Motion
