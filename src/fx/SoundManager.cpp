/*
 * Plays the game's sounds through a few shared sources and sets the levels and mute. Awake
 * registers the service and gathers the scene's sources, then Start sets their volumes and applies
 * the stored switch. Muting and bus volumes go to the shared audio engine, and do nothing while
 * there is none.
 */
#include "fx/SoundManager.h"

#include "base/Math.h"
#include "core/World.h"
#include "store/SettingsStore.h"

namespace cc {

void SoundManager::Awake() {
  world().services().Provide(this);
  allAudioSource.clear();
  // Takes only sources active and enabled at this moment; Start leaves the volume of later ones
  // alone, though the master mute does not depend on this list.
  for (GameObject* root : world().RootObjects())
    for (AudioSource* s : root->GetComponentsInChildren<AudioSource>())
      if (s->isActiveAndEnabled()) allAudioSource.push_back(s);
}

void SoundManager::OnDestroy() { world().services().Withdraw(this); }

void SoundManager::Start() {
  // Every source keeps its own level; the switch mutes them all at once, the cars' sources too.
  for (auto& s : allAudioSource)
    if (s.IsSet()) s->SetVolume(1);
  // Must follow the loop: the ambience source may be in the list too, and the loop would put it
  // back to 1.
  if (ambienceAudioSource) ambienceAudioSource->SetVolume(kAmbienceVolume);
  SetSoundVolume(SettingsStore::Current().GetInt("volume", 0));
}

// The setting is a switch, not a level: 0 or less mutes, 1 or more unmutes.
void SoundManager::SetSoundVolume(int var) { MuteAll(var < 1); }

void SoundManager::MuteAll(bool mute) {
  if (AudioSource::engine) AudioSource::engine->SetMasterMute(mute);
}

void SoundManager::SetBusVolumes(float music, float effects) {
  if (!AudioSource::engine) return;
  AudioSource::engine->SetBusVolume(AudioBus::Music, music);
  AudioSource::engine->SetBusVolume(AudioBus::Effects, effects);
}

void SoundManager::PlayCarConnectSound(int count) {
  if (!carConnectAudioSource) return;
  // Pitch climbs with the count and stops an octave up: 1 gives pitch 1, 4 gives 1 + 3/9 = 1.33,
  // and 10 or more gives 2. The clamp also keeps a count of 0 at pitch 1.
  float t = Mathf::Clamp01(static_cast<float>(count - 1) / 9.0f);
  carConnectAudioSource->SetPitch(1 + t);
  carConnectAudioSource->PlayOneShot(carConnectSound, 0.5f);
}

void SoundManager::PlayCarHornSound() {
  if (extraSoundAudioSource) extraSoundAudioSource->PlayOneShot(carHornSound, 0.5f);
}
void SoundManager::PlayCarPeelSound() {
  if (sound) sound->PlayOneShot(carPeelSound, 0.5f);
}
void SoundManager::PlayConfettiSound() {
  if (sound) sound->PlayOneShot(confettiSound, 1);
}
void SoundManager::PlayGameOverSound() {
  if (sound) sound->PlayOneShot(gameoverSound, 1);
}
void SoundManager::PlayLevelCompleteSound() {
  if (sound) sound->PlayOneShot(levelCompleteSound, 1);
}
void SoundManager::PlayCoinSound() {
  if (sound && coinSound) sound->PlayOneShot(coinSound, 0.6f);
}
void SoundManager::PlayIconLandSound() {
  if (sound && iconLandSound) sound->PlayOneShot(iconLandSound, 0.4f);
}
void SoundManager::PlayButtonSound() {
  if (sound && buttonClickSound) sound->PlayOneShot(buttonClickSound, 0.5f);
}
void SoundManager::PlayGiftOpenSound() {
  if (sound && giftOpenSound) sound->PlayOneShot(giftOpenSound, 0.8f);
}

}  // namespace cc
