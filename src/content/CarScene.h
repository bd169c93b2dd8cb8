// The car template of the level scene: a car with its five colour-level models (CarScene.cpp).
#pragma once

#include "content/LevelSceneContext.h"

namespace cc {

GameObject* BuildCarTemplate(World& world, LevelSceneContext& ctx);

}  // namespace cc
