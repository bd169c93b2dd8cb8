// LevelScene: builds the scenes of the program from content. Build index 0 is the boot scene, index 1
// the level scene with the board, the cars' templates, the managers and the interface.
#pragma once

#include <string>

#include "content/BoardContent.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace cc {

// Physics layers of the level scene.
namespace Layers {
constexpr int kPressTarget = 8;  // cells' press targets ("Grid")
constexpr int kProbe = 9;        // drag probes and cell centres
constexpr int kLink = 10;        // neighbour links
constexpr int kCar = 11;         // car bodies
constexpr int kInputPlane = 12;  // the drag plane ("InputDetector")
}  // namespace Layers

// The camera looks down on the board at this angle from the horizontal, in degrees: things high above the
// floor show further up the screen.
constexpr float kCameraTilt = 62.0f;

// What the parts of the level scene share while it is being built.
struct LevelSceneContext {
  const BoardContent* board = nullptr;
  GameObject* boardRoot = nullptr;
  GameObject* carTemplate = nullptr;
  GameObject* managers = nullptr;
};

// Loads the content files and registers the scenes; returns an error message (exit status 2) or empty.
std::string RegisterContentScenes(World& world);

// Parts of the level scene, each in its own file.
void BuildCamera(World& world, LevelSceneContext& ctx);
void BuildBoard(World& world, LevelSceneContext& ctx);
GameObject* BuildCarTemplate(World& world, LevelSceneContext& ctx);
void BuildManagers(World& world, LevelSceneContext& ctx);

}  // namespace cc
