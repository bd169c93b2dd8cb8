/*
 * Runs a level's moves and goals from the stored index to the win or loss. Start picks the record,
 * fills carColorsRequired and remainingMoves from it and schedules the opening of the input gate.
 * A chain costs one move, each car that leaves sends icons to the goals still open, and a count
 * drops when its icon lands. LevelBoardLink waits for the flights in movePointsTasks before
 * calling CheckIfTheGoalAreDone, so the verdict rests on landed counts. A win stores progress and
 * stars; running out of moves offers a continue before the level is lost.
 */
#include "level/LevelGoalManager.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Saturating.h"
#include "base/VardoSDK.h"
#include "board/BoardCover.h"
#include "board/InputHandler.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "fx/CollectUIParticle.h"
#include "level/CoinShop.h"
#include "level/GameManager.h"
#include "level/SettingsKeys.h"
#include "level/TutorialManager.h"
#include "level/UIManager.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
constexpr float kControlDelaySeconds = 2.0f;
constexpr float kRematchDelaySeconds = 0.45f;  // the length of the transition's "In"

constexpr int kIconWaitMs = 10;

// Gives null for an index outside the list or an unset entry, so callers can pass any slot even
// when the scene fills fewer. A list of components yields the objects they sit on.
template <class T>
GameObject* ObjectOf(const std::vector<Ref<T>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size()) || !list[i].IsSet()) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return list[i].get();
  else
    return list[i]->gameObject();
}
}  // namespace

void LevelGoalManager::Awake() { world().services().Provide(this); }
void LevelGoalManager::OnDestroy() { world().services().Withdraw(this); }

void LevelGoalManager::Start() {
  SettingsStore& store = SettingsStore::Current();
  SettingsKeys::GetOrCreateInt(store, SettingsKeys::kLevelNumber, SettingsKeys::kFirstLevelNumber);
  gameManager = GameManager::instance;
  uIManager = UIManager::instance;
  carColorsRequired.clear();
  carColorsRequired.reserve(kGoalSlotCount);

  currentLevel = SettingsKeys::GetOrCreateInt(store, SettingsKeys::kLevel, currentLevel);
  const int records = static_cast<int>(levelGoalDatas.size());
  // Leaving here also skips the delayed opening of the gate and keeps InitializeLevel from
  // indexing an empty list.
  if (records == 0) {
    Log::Write("No goal records: the level cannot start");
    return;
  }
  // A stored index left over from a longer list of records (or a hand-edited store) plays the first record;
  // the stored value moves on as usual when this level is won.
  if (currentLevel < 0 || currentLevel >= records) {
    Log::Write("Stored level " + std::to_string(currentLevel) + " is not one of the " +
               std::to_string(records) + " goal records; playing record 0");
    currentLevel = 0;
  }

  // A rematch has no search to wait for: the board opens once the transition has uncovered it.
  const bool rematch = GameManager::instance && GameManager::instance->isRematch;
  Invoke([this] { StartControlsAfterDelay(); }, rematch ? kRematchDelaySeconds : kControlDelaySeconds);
  InitializeLevel(currentLevel);
  VardoSDK::TrackLevelEvents(LevelEvents::Start, store.GetInt(SettingsKeys::kLevelNumber));
}

// levelIndex must be a valid record index; it is not checked here, so callers test the range
// first.
void LevelGoalManager::InitializeLevel(int levelIndex) {
  currentLevel = levelIndex;
  // The number shown is kLevelNumber, not the record index: it goes on counting when the index
  // returns to 0.
  if (levelText)
    levelText->text = "Level " + std::to_string(SettingsStore::Current().GetInt(SettingsKeys::kLevelNumber));

  carColorsRequired.clear();
  const LevelGoalData& record = levelGoalDatas[currentLevel];
  remainingMoves = record.totalMovesInLevel;
  // Slot order lets a car's level index the list directly: the yellow goal lands in slot 5, though
  // the record names it third among the colours.
  for (int goal : GoalSlotsOf(record)) carColorsRequired.push_back(goal);

  int shown = 0;
  for (int slot = 0; slot < kGoalSlotCount; ++slot) {
    if (carColorsRequired[slot] <= 0)
      SetShown(ObjectOf(goalParents, slot), false);
    else
      ++shown;
  }
  // Child N-1 is the backing for N open goals: with three goals open, child 2 is switched on.
  if (backImageParent && shown > 0 && shown <= backImageParent->childCount())
    backImageParent->GetChild(shown - 1)->SetActive(true);

  if (uIManager) uIManager->SetGoalUIAtLevelStart(carColorsRequired);
  UpdateGoalUI(remainingMoves);
  // Passing true takes no move; it empties the flight list and refreshes the texts.
  DecreaseMove(true);
}

void LevelGoalManager::StartControlsAfterDelay() {
  GameManager* gm = GameManager::instance;
  // While a tutorial is active the gate is not opened from here.
  if (gm && gm->tutorialManager && gm->tutorialManager->isTutorialActive) return;
  OpenGateOnceBoardShown().Forget();
}

Task LevelGoalManager::OpenGateOnceBoardShown() {
  // The board is checked for a move (and dealt anew if it has none) with the gate still closed: a chain
  // released during that glide would bump cars off their way.
  while (BoardCover::Any()) co_await Yield();
  // Held as a Ref and tested again after each wait, because the board can be destroyed while this
  // task is suspended.
  if (Ref<InputHandler> board = InputHandler::instance.get(); board) {
    co_await board->CheckPossibleMatch();
    if (!board) co_return;
    co_await board->SettleBumps();
    if (!board) co_return;
  }
  // Looked up after the waits, since the level may have ended or begun to reload meanwhile;
  // opening the gate then would let the player touch a finished board.
  GameManager* gm = GameManager::instance;
  if (!gm || (gm->gameState == GameManager::GameState::Running && !gm->leaving()))
    InputGate::Current().Open();
}

void LevelGoalManager::DecreaseMove(bool isLevelStart) {
  // The list starts afresh for each chain, so GoalsSettled waits only for flights added after this
  // call. A chain's ChainSentOff therefore has to come before its CarLeft calls.
  movePointsTasks = {};
  if (!isLevelStart) remainingMoves -= 1;
  UpdateGoalUI(remainingMoves);
}

void LevelGoalManager::UpdateGoalUI(int leftMoves) {
  if (remainingMovesText) remainingMovesText->text = std::to_string(leftMoves);
  for (int i = 0; i < static_cast<int>(carColorRequiredTexts.size()) && HasSlot(i); ++i) {
    if (!carColorRequiredTexts[i]) continue;
    carColorRequiredTexts[i]->text = std::to_string(carColorsRequired[i]);
    GameObject* tick = ObjectOf(goalTickImages, i);
    // A goal at 0 swaps its number for the tick, and the activeSelf test keeps later refreshes
    // from doing it again.
    if (carColorsRequired[i] == 0 && tick && !tick->activeSelf()) {
      tick->SetActive(true);
      carColorRequiredTexts[i]->gameObject()->SetActive(false);
    }
  }
}

void LevelGoalManager::MakeAMoveNUpdateLevelGoals(int carsUsed, int carLevel, GameObject* initPos) {
  // The task is kept rather than awaited, so that cars can leave while earlier icons fly;
  // GoalsSettled awaits them together.
  movePointsTasks.push_back(CollectIconsFor(carsUsed, carLevel, initPos));
}

Task LevelGoalManager::CollectIconsFor(int carsUsed, int carLevel, Ref<GameObject> initPos) {
  co_await Delay(kIconWaitMs);
  // The open-goal tests come now, the counts drop only when icons land: a goal can draw more icons than it
  // still needs, and the landing clamps it at 0.
  std::vector<Task> flights;
  // One car can serve two goals: a red car (level 1) with slots 0 and 1 both open sends two icons.
  if (HasSlot(0) && carColorsRequired[0] > 0)
    flights.push_back(SpawnIcon(carsUsed, carLevel, true, 0, initPos));
  // The test for a level above 0 keeps such a car from feeding slot 0 a second time.
  if (carLevel > 0 && HasSlot(carLevel) && carColorsRequired[carLevel] > 0)
    flights.push_back(SpawnIcon(carsUsed, carLevel, false, carLevel, initPos));
  co_await WhenAll(std::move(flights));
}

Task LevelGoalManager::SpawnIcon(int carsUsed, int carLevel, bool isForAllCar, int slot,
                                 Ref<GameObject> initPos) {
  if (collectParticles.empty() || !collectParticles[0] || !initPos.IsSet()) co_return;
  if (slot >= static_cast<int>(carColorRequiredTexts.size()) || !carColorRequiredTexts[slot].IsSet())
    co_return;
  GameObject* tpl = collectParticles[0].get();
  GameObject* clone = world().Instantiate(tpl, tpl->parent());
  auto* icon = clone->GetComponent<CollectUIParticle>();
  if (!icon) co_return;
  // The callback holds a Ref instead of a bare this, because the icon may land after this manager
  // is gone.
  icon->onLanded = [goals = Ref<LevelGoalManager>(this)](int cars, int level, bool forAll) {
    if (goals) goals->UpdateRequiredCarCount(cars, level, forAll);
  };
  // Placed at the car before it is switched on, so the icon is not seen at the template's
  // position.
  icon->SetPosition(initPos.get());
  clone->SetActive(true);
  Vector3 target = carColorRequiredTexts[slot]->gameObject()->position();
  co_await icon->MoveParticle(carsUsed, carLevel, isForAllCar, target);
}

void LevelGoalManager::UpdateRequiredCarCount(int carsUsed, int carLevel, bool isForAllCar) {
  const int s = isForAllCar ? 0 : carLevel;
  if (!HasSlot(s)) return;
  carColorsRequired[s] -= carsUsed;

  // Switched off and then on again, because activating an effect that is already active would not
  // restart it when icons land in quick succession.
  for (auto* effects : {&pointsParticleSystems, &pointsParticleSystems1})
    if (GameObject* fx = ObjectOf(*effects, s)) fx->SetActive(false);
  for (auto* effects : {&pointsParticleSystems, &pointsParticleSystems1})
    if (GameObject* fx = ObjectOf(*effects, s)) fx->SetActive(true);

  if (GameObject* slotObj = ObjectOf(goalParents, s)) {
    Ref<GameObject> slotRef = slotObj;
    // The punch ends by setting the scale to exactly one, so overlapping punches leave no lasting
    // change of size. The Ref covers a slot destroyed before the tween ends.
    Tweens::PunchScale(slotObj, {0.2f, 0.2f, 0.2f}, 0.25f, 10, 1).OnComplete([slotRef] {
      if (slotRef) slotRef->SetLocalScale(Vector3::One());
    });
  }

  // With 1 car needed and two icons in the air, the first landing gives 0 and the second -1, which
  // is put back to 0; UpdateGoalUI ticks a goal only at exactly 0.
  if (HasSlot(carLevel) && carColorsRequired[carLevel] < 0) carColorsRequired[carLevel] = 0;
  if (carColorsRequired[0] < 0) carColorsRequired[0] = 0;
  UpdateGoalUI(remainingMoves);
}

void LevelGoalManager::CheckIfTheGoalAreDone() {
  // A level being left ends with no result: a reset of progress reloads it while its last chain may still
  // play out, and a win or loss then would write back the progress the reset has just cleared.
  if (gameManager && gameManager->leaving()) return;
  SettingsStore& store = SettingsStore::Current();
  // An empty goal list does not count as won, whereas a list of zeros does.
  bool won = !carColorsRequired.empty();
  for (int goal : carColorsRequired)
    if (goal >= 1) won = false;

  // The win is tested before the moves, so goals met with the last move still win.
  if (won) {
    InputGate::Current().Close();
    // Kept because currentLevel may advance below, while the stars are reckoned from the record
    // just played.
    const int played = currentLevel;
    Log::Write("Level " + std::to_string(currentLevel) + " goals met! Level completed!");
    // With 10 records, winning index 8 stores 9 and winning index 9 stores 0.
    if (currentLevel < static_cast<int>(levelGoalDatas.size()) - 1) {
      currentLevel += 1;
      store.SetInt(SettingsKeys::kLevel, currentLevel);
    } else {
      store.SetInt(SettingsKeys::kLevel, 0);  // past the last record the order starts again
    }
    // Read before the increment, so the stars and the event are filed under the level just
    // completed.
    const int completedNumber = store.GetInt(SettingsKeys::kLevelNumber);
    store.SetInt(SettingsKeys::kLevelNumber, SaturatingAdd(completedNumber, 1));
    const int moves = levelGoalDatas[static_cast<size_t>(played)].totalMovesInLevel;
    starsEarned = StarsFor(remainingMoves, moves);
    const std::string starsKey = SettingsKeys::StarsKey(completedNumber);
    // A stored star count is only raised here: a later 2 does not replace a 3.
    if (store.GetInt(starsKey, 0) < starsEarned) store.SetInt(starsKey, starsEarned);
    if (uIManager) uIManager->ShowStars(starsEarned);
    if (uIManager) uIManager->UpdateGoalUI(carColorsRequired);
    if (gameManager) gameManager->LevelComplete(true);
    VardoSDK::TrackLevelEvents(LevelEvents::Complete, completedNumber);
  } else if (remainingMoves <= 0) {
    InputGate::Current().Close();
    // True means the verdict is put off: the shop later calls ContinueWith or FailLevel. False, as
    // when a continue was already offered, loses the level now.
    if (CoinShop* shop = CoinShop::instance;
        shop && shop->OfferContinue([this](int moves) { ContinueWith(moves); }, [this] { FailLevel(); }))
      return;
    FailLevel();
  }
}

void LevelGoalManager::ContinueWith(int moves) {
  remainingMoves += moves;
  UpdateGoalUI(remainingMoves);
  // While the board is still resolving, the gate is not opened from here.
  if (InputHandler* board = InputHandler::instance; board && !board->resolving()) InputGate::Current().Open();
}

void LevelGoalManager::FailLevel() {
  InputGate::Current().Close();
  Log::Write("Level " + std::to_string(currentLevel) + " Level failed!");
  if (uIManager) uIManager->UpdateGoalUI(carColorsRequired);
  if (gameManager) gameManager->LevelComplete(false);
  // A loss leaves kLevelNumber as it was, so a retry is reported under the same number.
  VardoSDK::TrackLevelEvents(LevelEvents::Fail, SettingsStore::Current().GetInt(SettingsKeys::kLevelNumber));
}

void LevelGoalManager::NextLevel() {
  // Stops at the last record instead of starting over, and changes only the field, not the stored
  // index.
  if (currentLevel >= static_cast<int>(levelGoalDatas.size()) - 1) {
    Log::Write("All levels completed!");
    return;
  }
  currentLevel += 1;
  InitializeLevel(currentLevel);
  Log::Write("Moving to level " + std::to_string(currentLevel));
}

int LevelGoalManager::StarsFor(int movesLeft, int movesInLevel) {
  // Also guards the clamp below, which needs an upper bound no lower than 0.
  if (movesInLevel <= 0) return 3;
  // Tenths keep the shares in whole numbers. For 20 moves, 6 left gives 60 against 60 and three
  // stars, 2 left gives 20 and two, 1 left gives 10 and one. Bought moves beyond the record's
  // total are clamped away.
  const int tenths = std::clamp(movesLeft, 0, movesInLevel) * 10;
  if (tenths >= 3 * movesInLevel) return 3;
  if (tenths >= movesInLevel) return 2;
  return 1;
}

// Lengths 5 to 9 pick a word in order, so 5 gives "Nice!" and 9 "Fantastic"; from 10 on it stays
// "Incredible". The empty string for shorter chains makes InstantiateAppriText show nothing.
std::string LevelGoalManager::PraiseWord(int chainLength) {
  static const char* kWords[] = {"Nice!", "Wow!", "Amazing", "Superb", "Fantastic"};
  if (chainLength < 5) return "";
  if (chainLength >= 10) return "Incredible";
  return kWords[chainLength - 5];
}

void LevelGoalManager::InstantiateAppriText(int Combo) {
  std::string word = PraiseWord(Combo);
  if (word.empty() || !appriTextObj) return;
  GameObject* tpl = appriTextObj.get();
  GameObject* clone = world().Instantiate(tpl, tpl->position(), tpl->rotation(), tpl->parent());
  // The word is written before the clone is switched on, so the template's own text does not show
  // first.
  if (Text* label = clone->GetComponentInChildren<Text>(true)) label->text = word;
  clone->SetActive(true);
}

}  // namespace cc
