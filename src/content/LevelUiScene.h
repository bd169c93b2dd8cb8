// The level scene's interface (LevelUiScene.cpp).
#pragma once

#include "content/LevelSceneContext.h"

namespace cc {

// The HUD, goal bar, result panels, offer panel, transition; confetti and the particle manager.
void BuildLevelUi(World& world, LevelSceneContext& ctx);

}  // namespace cc
