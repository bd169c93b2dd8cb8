// ParticleManager: clones the burst effect and coins from their templates. The templates are kept under an
// inactive holder so that they never play themselves; clones go to the top level of the scene.
#pragma once

#include "core/GameObject.h"
#include "core/World.h"

namespace cc {

class ParticleManager : public Behaviour<ParticleManager> {
 public:
  static inline ServiceRef<ParticleManager> instance;
  Ref<GameObject> particle;    // a burst effect
  Ref<GameObject> coin;        // a coin with CoinMoveToTarget
  Ref<GameObject> uiParticle;  // an interface burst (it plays when shown) for coins that fly on the interface
  static constexpr float kUiBurstLifetime = 1.0f;

  void Awake() override;
  void OnDestroy() override;

  void GenerateParticle(Vector3 pos);
  // A coin has arrived: a burst where it landed.
  void InstantiateCoinParticle(Vector3 pos);
  // An interface coin has arrived: the interface burst beside it, where it landed, removed after its life.
  void InstantiateUiCoinParticle(GameObject* coin);
  // Pays out count coins from pos; each flies to its target on its own.
  void InstantateCoin(Vector3 pos, int count);
};

}  // namespace cc
