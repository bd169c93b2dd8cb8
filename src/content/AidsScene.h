// The player's aids in the level scene (AidsScene.cpp).
#pragma once

#include "content/LevelSceneContext.h"

namespace cc {

// The idle hint, the exit signs, the colour-level marks over the cars and the switches of both aids.
void BuildPlayerAids(World& world, LevelSceneContext& ctx);

}  // namespace cc
