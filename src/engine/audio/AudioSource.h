// AudioSource: a scene component that plays clips through the game's audio engine. `sourceName` is what
// the sound record calls the source (the name of the field that holds it, e.g. "otherAudioSource").
#pragma once

#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioEngine.h"
#include "core/GameObject.h"

namespace cc {

class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);

  std::string sourceName = "audioSource";
  AudioClipRef clip;
  bool loop = false;
  bool playOnAwake = false;
  // Which of the player's volumes the source follows.
  AudioBus bus = AudioBus::Effects;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);

  void Play();
  void Stop();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  bool isPlaying() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The engine every source plays through and the game's clips (set by the app; a unit test may leave
  // them empty, and sources then stay silent and record nothing).
  static AudioEngine* engine;
  static const AudioClipLibrary* library;
  // A clip of the library by name (null, and one log line, if there is none).
  static AudioClipRef Clip(const std::string& name);
  static std::vector<AudioClipRef> ClipList(const std::string& listName);

 private:
  bool EnsureChannel();
  AudioChannel channel_;
  float volume_ = 1;
  float pitch_ = 1;
};

}  // namespace cc
