// LevelGoalManager: the level's goal record, its goal bar and move counter, the icons that count cleared cars
// against the goals, and the decision after each move whether the level is won, lost or goes on.
//
// The goal record is picked by the stored "level"; the caption and the analytics use the stored
// "levelNumber" (see SettingsKeys.h). A won level moves both keys on before the result flow starts.
#pragma once

#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/Task.h"
#include "core/World.h"
#include "level/LevelGoalData.h"
#include "ui/UiGraphic.h"

namespace cc {

class GameManager;
class UIManager;

class LevelGoalManager : public Behaviour<LevelGoalManager> {
 public:
  static inline ServiceRef<LevelGoalManager> instance;

  std::vector<LevelGoalData> levelGoalDatas;
  // Designer-set starting record; seeds "level" on first launch, then mirrors the stored "level".
  int currentLevel = 0;
  std::vector<int> carColorsRequired;  // open goal per slot
  int remainingMoves = 0;
  Ref<Text> remainingMovesText;
  // Per slot (six each): counters (also the icons' landing points), ticks, slot containers and the two
  // effects replayed when a counter changes.
  std::vector<Ref<Text>> carColorRequiredTexts;
  std::vector<Ref<Image>> goalTickImages;
  std::vector<Ref<Image>> goalParents;
  std::vector<Ref<GameObject>> pointsParticleSystems;
  std::vector<Ref<GameObject>> pointsParticleSystems1;
  Ref<Text> levelText;
  Ref<GameManager> gameManager;
  Ref<UIManager> uIManager;
  // Element 0 is the flying-icon template (a CollectUIParticle); clones go under its parent.
  std::vector<Ref<GameObject>> collectParticles;
  // Six goal-bar backgrounds: child K-1 is the one for a bar of K shown slots.
  Ref<GameObject> backImageParent;
  Ref<GameObject> appriTextObj;  // the praise-word template
  // One task per icon flight of the current move; chain resolution waits for all of them.
  std::vector<Task> movePointsTasks;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeLevel(int levelIndex);
  // Not while the tutorial runs. Two seconds into the level: once no panel hides the board, checks it for a
  // move, then opens the gate.
  void StartControlsAfterDelay();
  // Starts a fresh list of icon tasks; spends a move unless isLevelStart.
  void DecreaseMove(bool isLevelStart);
  // A car starts leaving: icons fly from it to the open goals it counts for.
  void MakeAMoveNUpdateLevelGoals(int carsUsed, int carLevel, GameObject* initPos);
  // An icon has landed on its counter.
  void UpdateRequiredCarCount(int carsUsed, int carLevel, bool isForAllCar);
  // After the move's icons have landed: won, lost, or play on.
  void CheckIfTheGoalAreDone();
  void InstantiateAppriText(int Combo);
  // The moves ran out and the coin shop's continue was bought: play on with `moves` more.
  void ContinueWith(int moves);
  // The moves ran out with goals open (and no continue was bought): the level is lost.
  void FailLevel();
  void NextLevel();

  // The praise word for a chain of this length, or "" below five cars.
  static std::string PraiseWord(int chainLength);
  // Stars for a win with movesLeft of movesInLevel: 3 with at least 30 % of the moves left, 2 with at least
  // 10 %, else 1.
  static int StarsFor(int movesLeft, int movesInLevel);
  // The stars the level was won with; 0 until it is won.
  int starsEarned = 0;

 private:
  void UpdateGoalUI(int leftMoves);
  Task OpenGateOnceBoardShown();
  Task CollectIconsFor(int carsUsed, int carLevel, Ref<GameObject> initPos);
  Task SpawnIcon(int carsUsed, int carLevel, bool isForAllCar, int slot, Ref<GameObject> initPos);
  bool HasSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(carColorsRequired.size()); }
};

}  // namespace cc
