#include "fx/RemoveWhenPlayed.h"

#include "platform/ParticleSystem.h"
#include "platform/World.h"

namespace cc {

void RemoveWhenPlayed::LateUpdate() {
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>())
    if (p->isPlaying() || p->HasLiveParticles()) return;
  world().Destroy(gameObject());
}

}  // namespace cc
