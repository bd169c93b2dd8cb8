// LevelLoader: the boot scene's one component. Sends the game into the level scene and survives loads.
#pragma once

#include "core/GameObject.h"

namespace cc {

class LevelLoader : public Behaviour<LevelLoader> {
 public:
  static LevelLoader* instance;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace cc
