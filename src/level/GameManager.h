// GameManager: the game state of a level scene, the result flow, the coin balance, the sound and vibration
// switches, and the reload of the level scene for the next level or a retry.
#pragma once

#include "core/GameObject.h"
#include "core/Routine.h"
#include "core/World.h"
#include "fx/CoinWallet.h"
#include "level/LevelBoardLink.h"

namespace cc {

class TutorialManager;
class UIManager;
class SoundManager;

class GameManager : public Behaviour<GameManager>, public CoinWallet {
 public:
  enum class GameState { HomeScreen = 0, Running = 1, LevelComplete = 2, GameOver = 3 };

  static inline ServiceRef<GameManager> instance;
  Ref<TutorialManager> tutorialManager;
  GameState gameState = GameState::HomeScreen;
  int coinCount = 0;
  // The rank change handed to the rank ladder: positive climbs.
  int updatePlayerRank = 0;
  Ref<UIManager> uiManager;
  Ref<SoundManager> soundManager;
  Ref<GameObject> confettie;  // the main camera's first child
  // How the level ended, once the result flow has started.
  bool hasPlayerWon = false;
  // The player tapped before the result panel showed: the rank ladder starts hurried.
  bool resultHurried = false;
  // This load is a rematch (RETRY): the same opponent, no search, and the board opens sooner.
  bool isRematch = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Runs the result flow once per level, only while Running.
  void LevelComplete(bool hasPlayerWon);
  void StartTheGame();
  void AddCoin(int count) override;
  // Takes `price` coins for a purchase the player confirmed; false (nothing taken) when the balance is short.
  bool SpendCoins(int price);
  // Scene controls.
  void Restart();
  // Restart for a rematch with the same opponent: the next load skips the search.
  void Rematch();
  // A restart is under way: the level is being left and takes no more moves (its tweens were stopped where
  // they were, so whatever they played out ends at once; nothing reopens the gate).
  bool leaving() const { return leaving_; }
  void ToggleSound();
  void ToggleVibration();
  void GameOver();

 private:
  LevelBoardLink boardLink_;
  bool leaving_ = false;
  Routine ResultFlow(bool hasPlayerWon);
  Routine ReloadLevelScene();
  // Handed from the scene that asked for a rematch to the next one's game manager.
  static bool rematchPending_;
};

}  // namespace cc
