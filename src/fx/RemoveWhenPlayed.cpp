/*
 * Checks the object's and its children's particle systems after each frame's updates, and one
 * still busy postpones the removal. With no particle system at all, the object goes at the first
 * check.
 */
#include "fx/RemoveWhenPlayed.h"

#include "core/World.h"
#include "render/ParticleSystem.h"

namespace cc {

void RemoveWhenPlayed::LateUpdate() {
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (p->isPlaying() || p->HasLiveParticles()) return;
  world().Destroy(gameObject());
}

}  // namespace cc
