#include "level/LevelGoalManager.h"

#include "board/InputHandler.h"
#include "level/GameManager.h"
#include "level/TutorialManager.h"

namespace cc {

LevelGoalManager* LevelGoalManager::instance = nullptr;

void LevelGoalManager::Awake() { instance = this; }
void LevelGoalManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelGoalManager::Start() { StartControlsAfterDelay().Forget(); }

Task LevelGoalManager::StartControlsAfterDelay() {
  GameManager* gm = GameManager::instance;
  if (gm && gm->tutorialManager && gm->tutorialManager->isTutorialActive) co_return;
  co_await Delay(2000);
  InputHandler::canControl = true;
  if (InputHandler::instance) co_await InputHandler::instance->CheckPossibleMatch();
}

void LevelGoalManager::DecreaseMove(bool /*isTutorial*/) {
  remainingMoves -= 1;
  movePointsTasks.clear();
}

void LevelGoalManager::InstantiateAppriText(int /*chainLength*/) {}
void LevelGoalManager::CheckIfTheGoalAreDone() {}
void LevelGoalManager::MakeAMoveNUpdateLevelGoals(int, int, GameObject*) {}

}  // namespace cc
