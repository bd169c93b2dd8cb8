// AudioBackend: what the audio engine needs from an output, and the two outputs we have.
//
// The engine speaks in voices: one playing instance of a clip with its final gain, pitch and
// looping. A backend starts, updates and stops voices and says whether one is still sounding.
//   NullAudioBackend    plays nothing; it runs its voices forward on the game time it is given,
//                       so whether a sound is still playing works without a device (headless runs,
//                       tests, machines without a sound card).
//   OpenAL (AudioBackendOpenAL.cpp) the device output on desktop (OpenAL Soft) and web
//                       (Emscripten's OpenAL over Web Audio); voices run in real time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClip.h"

namespace cc {

// 0 means "no voice" (the backend could not start one).
using AudioVoiceId = uint32_t;

struct AudioVoiceParams {
  // Final linear gain, everything multiplied in (master, source volume and mute, one-shot scale).
  float gain = 1;
  // Playback rate: 2 plays an octave up and twice as fast.
  float pitch = 1;
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;
  // Starts clip from its beginning; returns 0 when no voice can be had.
  virtual AudioVoiceId Start(const AudioClipRef& clip, const AudioVoiceParams& params) = 0;
  virtual void Update(AudioVoiceId voice, const AudioVoiceParams& params) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;
  // False once the voice has played to its end, was stopped, or never started.
  virtual bool IsPlaying(AudioVoiceId voice) const = 0;
  // Called once per frame with the game's frame time. The null backend plays its voices forward by
  // it; a device backend plays in real time and uses the call to reclaim finished voices.
  virtual void Advance(float dt) = 0;
  // The game is going away (hidden, minimised): the output fades out within kSuspendFade and then the device
  // stops running. Voices keep their place and carry on from there after Resume. Both are called only on a
  // change.
  virtual void Suspend() {}
  virtual void Resume() {}
  static constexpr float kSuspendFade = 0.08f;  // seconds
};

// The silent output. It keeps every voice it would be mixing, for tests and diagnostics.
class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    AudioVoiceId id = 0;
    AudioClipRef clip;
    AudioVoiceParams params;
    // Seconds into the clip (pitch included), wrapped for loops.
    double position = 0;
  };

  std::string_view Name() const override { return "null"; }
  AudioVoiceId Start(const AudioClipRef& clip, const AudioVoiceParams& params) override;
  void Update(AudioVoiceId voice, const AudioVoiceParams& params) override;
  void Stop(AudioVoiceId voice) override;
  bool IsPlaying(AudioVoiceId voice) const override;
  void Advance(float dt) override;
  void Suspend() override { suspended_ = true; }
  void Resume() override { suspended_ = false; }
  bool suspended() const { return suspended_; }

  // Every voice still sounding, in the order they started.
  const std::vector<Voice>& Voices() const { return voices_; }

 private:
  std::vector<Voice> voices_;
  AudioVoiceId nextId_ = 1;
  bool suspended_ = false;
};

}  // namespace cc
