// SoundManager: the game's sound effects and the global sound switch. Plays one-shots on four sources,
// raises the chain sound's pitch with the chain length, and applies the sound setting to every source
// that exists when the level scene is created.
#pragma once

#include <vector>

#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/World.h"

namespace cc {

class SoundManager : public Behaviour<SoundManager> {
 public:
  static constexpr float kAmbienceVolume = 0.2f;
  static inline ServiceRef<SoundManager> instance;

  Ref<AudioSource> sound;
  Ref<AudioSource> carConnectAudioSource;
  Ref<AudioSource> extraSoundAudioSource;
  Ref<AudioSource> ambienceAudioSource;
  AudioClipRef levelCompleteSound;
  AudioClipRef gameoverSound;
  AudioClipRef carConnectSound;
  AudioClipRef carHornSound;
  AudioClipRef carPeelSound;
  AudioClipRef confettiSound;
  AudioClipRef coinSound;  // our own addition: a silent coin feels broken
  // Our own additions too, for moments that were silent: a goal icon landing on its counter, a press of an
  // interface button, a rank gift opening.
  AudioClipRef iconLandSound;
  AudioClipRef buttonClickSound;
  AudioClipRef giftOpenSound;
  std::vector<Ref<AudioSource>> allAudioSource;

  // The sound switch: silences every source at once (cars' sources too) or gives each its own level back.
  static void MuteAll(bool mute);
  // The player's two volumes, 0 to 1: the music (the ambience) and every other sound.
  static void SetBusVolumes(float music, float effects);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayCarConnectSound(int count);
  void PlayCarHornSound();
  void PlayCarPeelSound();
  void PlayConfettiSound();
  void PlayGameOverSound();
  void PlayLevelCompleteSound();
  void PlayCoinSound();
  void PlayIconLandSound();
  void PlayButtonSound();
  void PlayGiftOpenSound();
  void PlayWooshSound() {}
  void PlaySearchingSound() {}
  void SetSoundVolume(int var);
};

}  // namespace cc
