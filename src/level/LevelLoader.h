// LevelLoader: the boot scene's one component. Sends the game into the level scene and survives loads.
#pragma once

#include "core/GameObject.h"
#include "core/World.h"

namespace cc {

class LevelLoader : public Behaviour<LevelLoader> {
 public:
  static inline ServiceRef<LevelLoader> instance;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace cc
