// DeferredAudioBackend: an output that opens its device some frames after it is made.
//
// On the web, making the Web Audio context and synthesising the first clip (the ambience loop takes tens of
// milliseconds) would hold up the first frame, and nothing is heard before the player's first gesture anyway.
// This backend takes voices at once and keeps them. At the frame (Advance call) after `framesBefore` frames
// it opens the device; from the next frame on it starts the kept voices there in the order they came, one a
// frame, so each clip's synthesis has a frame of its own. A kept voice counts as playing; one stopped while
// kept never sounds. A device that does not open leaves the null output.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "audio/AudioBackend.h"

namespace cc {

class DeferredAudioBackend final : public AudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;
  DeferredAudioBackend(Opener open, int framesBefore);

  std::string_view Name() const override;
  AudioVoiceId Start(const AudioClipRef& clip, const AudioVoiceParams& params) override;
  void Update(AudioVoiceId voice, const AudioVoiceParams& params) override;
  void Stop(AudioVoiceId voice) override;
  bool IsPlaying(AudioVoiceId voice) const override;
  void Advance(float dt) override;
  // Passed on to the device, once open (the engine advances nothing while suspended, so none opens then).
  void Suspend() override {
    if (device_) device_->Suspend();
  }
  void Resume() override {
    if (device_) device_->Resume();
  }

  // The device, once opened (null before).
  AudioBackend* device() const { return device_.get(); }

 private:
  struct Kept {
    AudioVoiceId id = 0;
    AudioClipRef clip;
    AudioVoiceParams params;
  };

  Kept* FindKept(AudioVoiceId voice);

  Opener open_;
  int framesBefore_;
  std::unique_ptr<AudioBackend> device_;
  std::vector<Kept> kept_;                                  // not yet started, oldest first
  std::unordered_map<AudioVoiceId, AudioVoiceId> started_;  // our voice -> the device's
  AudioVoiceId nextId_ = 1;
};

}  // namespace cc
