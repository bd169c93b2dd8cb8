/*
 * Carries a level scene from its start through its result to the reload that replaces it. Awake
 * registers the services and takes over the rematch flag, and Start reads the stored coins and
 * switches and sets the state to Running. LevelComplete and GameOver act only in that state, so a
 * level ends once. Restart and Rematch close the input gate, stop the tweens and load the scene
 * again after a short wait; only the static rematch flag crosses to the next manager in memory,
 * the rest goes through the settings store.
 */
#include "level/GameManager.h"

#include "base/Haptics.h"
#include "base/Input.h"
#include "base/Random.h"
#include "base/Saturating.h"
#include "board/InputGate.h"
#include "core/Camera.h"
#include "core/ClipPlayer.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "fx/HapticPulses.h"
#include "fx/Motion.h"
#include "fx/SoundManager.h"
#include "level/PlayerAids.h"
#include "level/SettingsKeys.h"
#include "level/UIManager.h"
#include "store/SettingsStore.h"

namespace cc {

bool GameManager::rematchPending_ = false;

namespace {
constexpr int kLevelSceneIndex = 1;
constexpr double kResultPause = 1.0;  // from the level's end to the result panel
}  // namespace

void GameManager::Awake() {
  Services& services = world().services();
  services.Provide(this);
  services.Provide<CoinWallet>(this, this);
  services.Provide<LevelLink>(&boardLink_, this);
  // The flag is taken and cleared at once, so it marks a single load and a later plain load is not
  // treated as a rematch.
  isRematch = rematchPending_;
  rematchPending_ = false;
  SettingsKeys::GetOrCreateInt(SettingsStore::Current(), SettingsKeys::kVolume, SettingsKeys::kFirstVolume);
}

void GameManager::OnDestroy() {
  Services& services = world().services();
  services.Withdraw(this);
  services.Withdraw<CoinWallet>(this);
  services.Withdraw<LevelLink>(&boardLink_);
}

void GameManager::Start() {
  SettingsStore& store = SettingsStore::Current();
  uiManager = UIManager::instance;
  soundManager = SoundManager::instance;
  world().targetFrameRate = 120;
  gameState = GameState::Running;

  coinCount = SettingsKeys::GetOrCreateInt(store, SettingsKeys::kCoinCount, SettingsKeys::kFirstCoinCount);
  // Adding 0 leaves the balance alone but writes it to the coin text.
  AddCoin(0);
  int vibration =
      SettingsKeys::GetOrCreateInt(store, SettingsKeys::kVibration, SettingsKeys::kFirstVibration);
  Haptics::SetEnabled(vibration != 0);
  PlayerAids::Load(store);
  if (uiManager) uiManager->UpdateSettingButton();

  if (Camera* cam = Camera::main(); cam && cam->gameObject()->childCount() > 0)
    confettie = cam->gameObject()->GetChild(0);
}

void GameManager::AddCoin(int count) {
  // The sum saturates, so a huge balance stops at the limit instead of wrapping to a negative one.
  coinCount = SaturatingAdd(coinCount, count);
  SettingsStore::Current().SetInt(SettingsKeys::kCoinCount, coinCount);
  if (uiManager && uiManager->coinText) uiManager->coinText->text = std::to_string(coinCount);
}

bool GameManager::SpendCoins(int price) {
  // A negative price is refused because AddCoin(-price) would then pay coins out. With 120 coins a
  // price of 50 leaves 70, and a price of 120 leaves 0.
  if (price < 0 || coinCount < price) return false;
  AddCoin(-price);
  return true;
}

void GameManager::LevelComplete(bool hasPlayerWon) {
  if (gameState != GameState::Running) return;
  StartCoroutine(ResultFlow(hasPlayerWon));
}

Routine GameManager::ResultFlow(bool hasPlayerWon) {
  // From here on further LevelComplete and GameOver calls return at their state test.
  gameState = GameState::LevelComplete;
  this->hasPlayerWon = hasPlayerWon;
  if (hasPlayerWon) {
    Haptics::Vibrate(HapticPulses::kWin);
    Motion::ThinParticles(confettie.get());
    if (confettie) confettie->SetActive(true);
    if (soundManager) soundManager->PlayConfettiSound();
  }
  // A tap in the pause before the result shows it at once, and hurries the ladder that follows.
  for (double waited = 0; waited + 1e-5 < kResultPause;) {
    co_await WaitForFrame{};
    // The 1e-5 in the loop test keeps a sum that rounding leaves just short of the pause from
    // costing one more frame.
    waited += Time().deltaTime;
    if (Input::GetMouseButtonDown(0)) {
      resultHurried = true;
      break;
    }
  }
  updatePlayerRank = Random::Range(100, 160);
  if (uiManager) uiManager->ManageLevelCompleteUIFlow(hasPlayerWon);
  if (!hasPlayerWon && soundManager) soundManager->PlayGameOverSound();
}

void GameManager::GameOver() {
  if (gameState != GameState::Running) return;
  updatePlayerRank = Random::Range(-160, -100);
  gameState = GameState::GameOver;
  if (uiManager && uiManager->gameOverPanel) uiManager->gameOverPanel->SetActive(true);
  if (soundManager) soundManager->PlayGameOverSound();
}

void GameManager::Restart() {
  rematchPending_ = false;
  StartCoroutine(ReloadLevelScene());
}

void GameManager::Rematch() {
  Restart();
  // Set after Restart(), which clears the flag; the scene loads only after the reload's wait, so
  // the next Awake still sees it.
  rematchPending_ = true;
}

Routine GameManager::ReloadLevelScene() {
  if (uiManager && uiManager->TransitionAnim) uiManager->TransitionAnim->Play("Out");
  // Set before the tweens are killed, so code that resumes when they stop already finds the level
  // being left.
  leaving_ = true;
  InputGate::Current().Close();
  Tweens::KillAll();
  co_await WaitForSeconds{0.5f};
  co_await WaitForFrame{};
  world().LoadScene(kLevelSceneIndex);
  world().UnloadUnusedAssets();
}

void GameManager::StartTheGame() { gameState = GameState::Running; }

void GameManager::ToggleSound() {
  SettingsStore& store = SettingsStore::Current();
  int volume = SettingsKeys::Flipped(store.GetInt(SettingsKeys::kVolume));
  store.SetInt(SettingsKeys::kVolume, volume);
  if (soundManager) soundManager->SetSoundVolume(store.GetInt(SettingsKeys::kVolume));
  if (uiManager) uiManager->UpdateSettingButton();
}

void GameManager::ToggleVibration() {
  SettingsStore& store = SettingsStore::Current();
  int vibration = SettingsKeys::Flipped(store.GetInt(SettingsKeys::kVibration));
  Haptics::SetEnabled(vibration != 0);
  store.SetInt(SettingsKeys::kVibration, vibration);
  if (uiManager) uiManager->UpdateSettingButton();
}

}  // namespace cc
