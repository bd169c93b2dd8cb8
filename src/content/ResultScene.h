// The level interface's result and game-over cards (ResultScene.cpp).
#pragma once

#include "content/BoardContent.h"
#include "core/GameObject.h"
#include "core/World.h"

namespace cc {

class UIManager;

// Builds both cards under the result canvas `root` and hands them to the interface manager.
void BuildResultPanels(World& world, GameObject* root, const BoardContent& board, UIManager* uim);

}  // namespace cc
