// AudioEngine: named sound sources over one output, plus the record of every sound played.
//
// A source (AudioChannel) has a clip, volume, pitch, loop and mute. Play() restarts the source's
// own clip; PlayOneShot() adds a voice that plays a clip to its end and overlaps anything else on
// the source. Volume, pitch and mute act at once on every voice of the source; loop only on the
// Play() voice. A master volume and mute sit over every source, and each source belongs to a bus (the
// effects or the music) whose volume sits between the master and the source.
//
// The engine keeps game time (the sum of Advance calls) and stamps each play with it, so the
// record is the same on every run of the same script whichever output is in use. The record keeps the most
// recent plays (at least kRecentSounds) and a count of every play by clip, so it stays small in a long
// session.
//
// Channels refer to the engine weakly: a channel that outlives its engine does nothing, and
// destroying a channel stops its voices. Copying a channel (as cloning a scene object does) makes a
// new source on the same engine with the same settings and nothing playing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"

namespace cc {

// One play, as the automation state reports it.
struct SoundRecord {
  double time = 0;
  std::string source;
  std::string clip;
  float pitch = 1;
  float volumeScale = 1;
  // The gain it was heard at: master volume, bus volume, source volume and scale, 0 while muted.
  float volume = 1;
};

void to_json(nlohmann::json& j, const SoundRecord& r);

// The volume groups a player sets apart: sound effects and music.
enum class AudioBus { Effects = 0, Music = 1 };

namespace detail {
struct AudioEngineState;
}

class AudioChannel {
 public:
  AudioChannel() = default;
  AudioChannel(AudioChannel&& other) noexcept;
  AudioChannel& operator=(AudioChannel&& other) noexcept;
  AudioChannel(const AudioChannel& other);
  AudioChannel& operator=(const AudioChannel& other);
  ~AudioChannel();

  // Stops the source's voices and detaches it from the engine (what destruction does).
  void Release();

  // Whether this channel still has an engine behind it.
  bool IsValid() const;
  const std::string& Name() const;

  void SetClip(AudioClipRef clip);
  const AudioClipRef& Clip() const;
  // 0 to 1 (clamped).
  void SetVolume(float volume);
  float Volume() const;
  // Playback rate of every voice on the source (clamped to 0.01..4 when applied).
  void SetPitch(float pitch);
  float Pitch() const;
  void SetLoop(bool loop);
  bool Loop() const;
  void SetMute(bool mute);
  bool Mute() const;
  void SetBus(AudioBus bus);
  AudioBus Bus() const;

  // Restarts the source's clip from its beginning; one-shots already playing carry on.
  void Play();
  // Plays clip once at the source's volume times volumeScale, overlapping whatever is playing.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
  // Stops every voice of the source.
  void Stop();
  // Whether any voice of the source is still sounding.
  bool IsPlaying() const;

 private:
  friend class AudioEngine;
  AudioChannel(std::weak_ptr<detail::AudioEngineState> engine, uint32_t id)
      : engine_(std::move(engine)), id_(id) {}
  void CopyFrom(const AudioChannel& other);

  std::weak_ptr<detail::AudioEngineState> engine_;
  uint32_t id_ = 0;
};

enum class AudioOutput {
  // Open the default device, falling back to silence when there is none.
  Device,
  // Stay silent (headless runs).
  None,
};

class AudioEngine {
 public:
  explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
  AudioEngine(AudioEngine&&) noexcept = default;
  AudioEngine& operator=(AudioEngine&&) noexcept = default;
  ~AudioEngine();

  // A new source; name is what the sound record calls it (e.g. "carConnectAudioSource").
  AudioChannel CreateChannel(std::string name);

  // The game's sound switch over every source: 0 to 1, and a mute.
  void SetMasterVolume(float volume);
  float MasterVolume() const;
  void SetMasterMute(bool mute);
  bool MasterMute() const;
  // One bus's volume, 0 to 1 (clamped); heard at once by every voice of its sources.
  void SetBusVolume(AudioBus bus, float volume);
  float BusVolume(AudioBus bus) const;

  // While the game is away: the output fades out and stops (AudioBackend::Suspend), and Advance moves nothing
  // on. Resume lets it carry on where it was. Repeated calls change nothing.
  void Suspend();
  void Resume();
  bool Suspended() const;

  // Moves game time on by dt seconds and lets the output play forward.
  void Advance(float dt);
  double Time() const;

  static constexpr size_t kRecentSounds = 256;

  // The most recent plays since start (or ClearSounds), oldest first: all of them up to kRecentSounds.
  const std::vector<SoundRecord>& Sounds() const;
  // Plays since start (or ClearSounds), including those no longer kept, in all and by clip name.
  uint64_t SoundTotal() const;
  const std::map<std::string, uint64_t>& PlaysByClip() const;
  // Whether the clip has already started on some source at the current game time: several objects reacting
  // to one event use it so that one sound is heard, not the same clip stacked.
  bool StartedNow(const std::string& clipName) const;
  // The last plays kept, at most last of them.
  nlohmann::json SoundsJson(size_t last = kRecentSounds) const;
  void ClearSounds();

  AudioBackend& Backend();

 private:
  std::shared_ptr<detail::AudioEngineState> engine_;
};

}  // namespace cc
