// LevelBoardLink: the level's side of the board (board/LevelLink.h). The game manager owns it and offers it
// as the scene's link while it lives; each answer comes from the manager that owns it: the moves and goals
// from LevelGoalManager, the tutorial from TutorialManager, the re-deal's clouds from UIManager.
#pragma once

#include "board/LevelLink.h"

namespace cc {

class LevelBoardLink : public LevelLink {
 public:
  bool LevelRunning() const override;
  bool TutorialActive() const override;
  bool HintsAllowed() const override;
  std::vector<int> OpenGoals() const override;
  void ChainSentOff(int cars) override;
  void CarLeft(int carLevel, GameObject* car) override;
  Task GoalsSettled() override;
  void SendOffFinished() override;
  void PlayClouds(const char* clip) override;
};

}  // namespace cc
