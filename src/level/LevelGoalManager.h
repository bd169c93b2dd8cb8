// LevelGoalManager: the level's goals and move budget.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Task.h"

namespace cc {

class LevelGoalManager : public Behaviour<LevelGoalManager> {
 public:
  static LevelGoalManager* instance;

  int remainingMoves = 20;
  std::vector<Task> movePointsTasks;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens the input gate 2 s into the level and runs the dead-board check (not while the tutorial runs).
  Task StartControlsAfterDelay();
  void DecreaseMove(bool isTutorial);
  void InstantiateAppriText(int chainLength);
  void CheckIfTheGoalAreDone();
  void MakeAMoveNUpdateLevelGoals(int carsUsed, int carLevel, GameObject* initPos);
};

}  // namespace cc
