// GameManager: the game state of a level scene and the result flow.
#pragma once

#include "platform/GameObject.h"

namespace cc {

class TutorialManager;

class GameManager : public Behaviour<GameManager> {
 public:
  enum class GameState { HomeScreen = 0, Running = 1, LevelComplete = 2, GameOver = 3 };

  static GameManager* instance;
  GameState gameState = GameState::Running;
  Ref<TutorialManager> tutorialManager;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace cc
