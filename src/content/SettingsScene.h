// The settings panel's builders (SettingsScene.cpp): the HUD's button that opens it and the panel itself.
#pragma once

#include "content/LevelSceneContext.h"
#include "content/UiNodes.h"

namespace cc {

// A round gear button at x from the row's left edge, side units across, that opens the panel.
void BuildSettingsButton(UiNodes& ui, GameObject* topRow, float x, float side);
void BuildSettingsPanel(World& world, LevelSceneContext& ctx);

}  // namespace cc
