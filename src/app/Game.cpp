#include "app/App.h"
#include "app/Automation.h"

namespace cc {

void RegisterGameScenes(World& world) {
  world.RegisterScene(0, "Boot", [](World&) {});
}

void RegisterGameAutomation() {}

}  // namespace cc
