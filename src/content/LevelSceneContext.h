// LevelSceneContext: what the builders of the level scene's parts share while the scene is built (each
// part's builder is declared in the header of its own file: BoardScene.h, CarScene.h, CloudScene.h,
// AidsScene.h, LevelUiScene.h (with ResultScene.h), MetaScene.h (with RankScene.h), SettingsScene.h,
// TutorialScene.h).
#pragma once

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

}  // namespace cc
