/*
 * Offers itself as a world service from Awake to OnDestroy and clones its templates on request. A
 * request whose template is unset does nothing.
 */
#include "fx/ParticleManager.h"

#include "core/World.h"

namespace cc {

void ParticleManager::Awake() { world().services().Provide(this); }
void ParticleManager::OnDestroy() { world().services().Withdraw(this); }

void ParticleManager::GenerateParticle(Vector3 pos) {
  if (particle) world().Instantiate(particle.get(), pos, Quaternion::Identity());
}

void ParticleManager::InstantiateCoinParticle(Vector3 pos) { GenerateParticle(pos); }

void ParticleManager::InstantiateUiCoinParticle(GameObject* coin) {
  if (!uiParticle || !coin) return;
  // Parented beside the coin, not under it: CoinMoveToTarget destroys the coin right after this
  // call, and the burst must outlive it.
  GameObject* burst =
      world().Instantiate(uiParticle.get(), coin->position(), Quaternion::Identity(), coin->parent());
  burst->SetActive(true);
  world().Destroy(burst, kUiBurstLifetime);
}

void ParticleManager::InstantateCoin(Vector3 pos, int count) {
  if (!coin) return;
  for (int i = 0; i < count; ++i) world().Instantiate(coin.get(), pos, coin->rotation())->SetActive(true);
}

}  // namespace cc
