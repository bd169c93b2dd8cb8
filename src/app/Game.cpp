/*
 * Hands scene registration to the content code and registers no automation of its own.
 */
#include "app/App.h"
#include "app/Automation.h"
#include "content/LevelScene.h"

namespace cc {

std::string RegisterGameScenes(World& world) { return RegisterContentScenes(world); }

void RegisterGameAutomation() {}

}  // namespace cc
