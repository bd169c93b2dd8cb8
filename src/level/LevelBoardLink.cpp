#include "level/LevelBoardLink.h"

#include "core/ClipPlayer.h"
#include "level/CoinShop.h"
#include "level/GameManager.h"
#include "level/LevelGoalManager.h"
#include "level/PlayerAids.h"
#include "level/TutorialManager.h"
#include "level/UIManager.h"

namespace cc {

namespace {
// The guided steps wait this long after a send-off before the next one shows.
constexpr float kGuidedStepDelay = 0.1f;
}  // namespace

bool LevelBoardLink::LevelRunning() const {
  const GameManager* game = GameManager::instance;
  // While a continue is on offer the level is neither lost nor played on.
  const CoinShop* shop = CoinShop::instance;
  const bool offering = shop && shop->offer() == CoinShop::Offer::Continue;
  return game && game->gameState == GameManager::GameState::Running && !game->leaving() && !offering;
}

bool LevelBoardLink::TutorialActive() const {
  const GameManager* game = GameManager::instance;
  return game && game->tutorialManager && game->tutorialManager->isTutorialActive;
}

bool LevelBoardLink::HintsAllowed() const {
  // The tutorial stays active for its whole level; the hint waits only while its guided steps lead.
  const GameManager* game = GameManager::instance;
  const bool guiding = game && game->tutorialManager && game->tutorialManager->guiding();
  return PlayerAids::HintsOn() && LevelRunning() && !guiding;
}

std::vector<int> LevelBoardLink::OpenGoals() const {
  const LevelGoalManager* goals = LevelGoalManager::instance;
  return goals ? goals->carColorsRequired : std::vector<int>{};
}

void LevelBoardLink::ChainSentOff(int cars) {
  if (LevelGoalManager* goals = LevelGoalManager::instance) {
    goals->DecreaseMove(false);
    goals->InstantiateAppriText(cars);
  }
}

void LevelBoardLink::CarLeft(int carLevel, GameObject* car) {
  if (LevelGoalManager* goals = LevelGoalManager::instance)
    goals->MakeAMoveNUpdateLevelGoals(1, carLevel, car);
}

Task LevelBoardLink::GoalsSettled() {
  Ref<LevelGoalManager> goals = LevelGoalManager::instance.get();
  if (!goals) co_return;
  std::vector<Task> flights = goals->movePointsTasks;
  co_await WhenAll(std::move(flights));
  if (goals) goals->CheckIfTheGoalAreDone();
}

void LevelBoardLink::SendOffFinished() {
  if (TutorialActive()) GameManager::instance->tutorialManager->AdvanceToNextStep(kGuidedStepDelay);
}

void LevelBoardLink::PlayClouds(const char* clip) {
  UIManager* ui = UIManager::instance;
  if (ui && ui->cloudAnim) ui->cloudAnim->Play(clip);
}

}  // namespace cc
