// LevelScene: builds the scenes of the program from content. Build index 0 is the boot scene, index 1
// the level scene with the board, the cars' templates, the managers and the interface.
#pragma once

#include <map>
#include <string>

#include "content/BoardContent.h"
#include "content/LevelContent.h"
#include "core/GameObject.h"
#include "core/World.h"

namespace cc {

// Physics layers of the level scene.
namespace Layers {
constexpr int kPressTarget = 8;  // cells' press targets ("Grid")
constexpr int kProbe = 9;        // drag probes and cell centres
constexpr int kLink = 10;        // neighbour links
constexpr int kCar = 11;         // car bodies
constexpr int kInputPlane = 12;  // the drag plane ("InputDetector")
}  // namespace Layers

// The camera looks down on the board at this angle from the horizontal, in degrees: steep enough that the
// board reads like a map, tilted enough that cars show their sides. Things high above the floor show further
// up the screen.
constexpr float kCameraTilt = 62.0f;

// What the parts of the level scene share while it is being built.
class GameManager;
class UIManager;
class LevelGoalManager;

struct LevelSceneContext {
  const BoardContent* board = nullptr;
  const LevelContent* levels = nullptr;
  GameObject* boardRoot = nullptr;
  GameObject* carTemplate = nullptr;
  GameObject* managers = nullptr;
  GameManager* gameManager = nullptr;
  UIManager* uiManager = nullptr;
  LevelGoalManager* goalManager = nullptr;
};

// Loads the content files (levels.json, board.json and every board a record names) and registers the
// scenes; returns an error message (exit status 2) or empty.
std::string RegisterContentScenes(World& world);
// Registers the boot and level scenes over content already loaded (tests give their own goal records):
// every record is played on the one board.
void RegisterLevelScenes(World& world, BoardContent board, LevelContent levels);
// The same with a board per file name; "" is board.json, the board of records that name none and of the
// tutorial.
using BoardSet = std::map<std::string, BoardContent>;
void RegisterLevelScenes(World& world, BoardSet boards, LevelContent levels);
// The record a fresh level scene plays, as the goal manager will choose it from the saved "level".
int RecordToPlay(const LevelContent& levels);

// Parts of the level scene, each in its own file.
void BuildCamera(World& world, LevelSceneContext& ctx);
void BuildBoard(World& world, LevelSceneContext& ctx);
GameObject* BuildCarTemplate(World& world, LevelSceneContext& ctx);
// The idle hint, the exit signs, the colour-level marks over the cars and the switches of both aids.
void BuildPlayerAids(World& world, LevelSceneContext& ctx);
void BuildManagers(World& world, LevelSceneContext& ctx);
// The interface: HUD, goal bar, result panels, transition; confetti and the particle manager.
void BuildLevelUi(World& world, LevelSceneContext& ctx);

}  // namespace cc
