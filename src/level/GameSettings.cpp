/*
 * Keeps the player's settings in step between the store and the parts that act on them. Load
 * creates the missing keys and then runs Apply, which reads the keys and hands the values on; the
 * setters and toggles store one value and act on it directly. Volumes and the pause switch are
 * cached here, while tap-to-chain and reduced motion live in InputHandler and Motion and are read
 * back from there.
 */
#include "level/GameSettings.h"

#include <algorithm>

#include "base/Haptics.h"
#include "board/InputHandler.h"
#include "fx/Motion.h"
#include "fx/SoundManager.h"
#include "level/PlayerAids.h"
#include "level/SettingsKeys.h"
#include "store/SettingsStore.h"

namespace cc::GameSettings {

namespace {
int gMusic = SettingsKeys::kFirstMusicVolume;
int gEffects = SettingsKeys::kFirstEffectsVolume;
int gResets = 0;
bool gPauseWhenUnfocused = false;

// The buses take fractions, so 70 per cent becomes 0.7.
void ApplyVolumes() { SoundManager::SetBusVolumes(gMusic / 100.0f, gEffects / 100.0f); }

// Returns the clamped value so that the cache matches the store: a request for 110 stores and
// returns 100.
int StoreVolume(SettingsStore& store, const char* key, int percent) {
  const int v = std::clamp(percent, 0, 100);
  store.SetInt(key, v);
  return v;
}

bool Flip(SettingsStore& store, const char* key) {
  const int next = SettingsKeys::Flipped(store.GetInt(key));
  store.SetInt(key, next);
  return next != 0;
}
}  // namespace

void Load(SettingsStore& store) {
  using namespace SettingsKeys;
  GetOrCreateInt(store, kMusicVolume, kFirstMusicVolume);
  GetOrCreateInt(store, kEffectsVolume, kFirstEffectsVolume);
  GetOrCreateInt(store, kTapToChain, kFirstTapToChain);
  GetOrCreateInt(store, kReducedMotion, kFirstReducedMotion);
  // -1 lies outside the clamped range, so Apply's comparison is bound to see a change. The keys
  // were created above, so -1 is not used as a fallback value.
  gMusic = gEffects = -1;  // the buses are set whatever they were
  Apply(store);
}

void Apply(const SettingsStore& store) {
  using namespace SettingsKeys;
  // The current value is the fallback, so a missing key changes nothing. The buses are touched
  // only when a volume differs.
  const int music = std::clamp(store.GetInt(kMusicVolume, gMusic), 0, 100);
  const int effects = std::clamp(store.GetInt(kEffectsVolume, gEffects), 0, 100);
  if (music != gMusic || effects != gEffects) {
    gMusic = music;
    gEffects = effects;
    ApplyVolumes();
  }
  InputHandler::tapToChain = store.GetInt(kTapToChain, InputHandler::tapToChain ? 1 : 0) != 0;
  Motion::SetReduced(store.GetInt(kReducedMotion, Motion::Reduced() ? 1 : 0) != 0);
  gPauseWhenUnfocused = store.GetInt(kPauseWhenUnfocused) != 0;
  PlayerAids::Sync(store);
  // Vibration and the sound switch are left alone until their keys exist; GameManager creates them
  // with their first values.
  if (store.HasKey(kVibration)) Haptics::SetEnabled(store.GetInt(kVibration) != 0);
  if (store.HasKey(kVolume)) SoundManager::MuteAll(store.GetInt(kVolume) < 1);
}

int MusicVolume() { return gMusic; }
int EffectsVolume() { return gEffects; }
bool TapToChain() { return InputHandler::tapToChain; }
bool ReducedMotion() { return Motion::Reduced(); }
bool PauseWhenUnfocused() { return gPauseWhenUnfocused; }

void SetMusicVolume(SettingsStore& store, int percent) {
  gMusic = StoreVolume(store, SettingsKeys::kMusicVolume, percent);
  ApplyVolumes();
}

void SetEffectsVolume(SettingsStore& store, int percent) {
  gEffects = StoreVolume(store, SettingsKeys::kEffectsVolume, percent);
  ApplyVolumes();
}

void ToggleTapToChain(SettingsStore& store) {
  InputHandler::tapToChain = Flip(store, SettingsKeys::kTapToChain);
}

void ToggleReducedMotion(SettingsStore& store) {
  Motion::SetReduced(Flip(store, SettingsKeys::kReducedMotion));
}

void TogglePauseWhenUnfocused(SettingsStore& store) {
  gPauseWhenUnfocused = Flip(store, SettingsKeys::kPauseWhenUnfocused);
}

// Resets only the store. The running managers keep the coins and level they have already read
// until the level scene is loaded again, which is why the caller has to reload it.
void ResetProgress(SettingsStore& store) {
  using namespace SettingsKeys;
  store.SetInt(kCoinCount, kFirstCoinCount);
  store.SetInt(kLevelNumber, kFirstLevelNumber);
  store.SetInt(kLevel, 0);
  store.SetInt(kTutorialCompleted, 0);
  store.SetInt(kPlayerRank, kFirstPlayerRank);
  store.SetInt(kLastRewardedRank, kFirstPlayerRank);
  store.SetInt(kPlayerRankReward, kFirstPlayerRankReward);
  store.SetString(kAiName, "");
  store.SetInt(kAiFaceNumber, 0);
  ++gResets;
}

int ResetCount() { return gResets; }

}  // namespace cc::GameSettings
