// The level scene's camera (fitted to the board and the interface) and its board (BoardScene.cpp).
#pragma once

#include "content/LevelSceneContext.h"

namespace cc {

void BuildCamera(World& world, LevelSceneContext& ctx);
// The cells with their links, targets, lines and arrows, the drag plane and the board controller; builds
// the car template too (CarScene.h).
void BuildBoard(World& world, LevelSceneContext& ctx);

}  // namespace cc
