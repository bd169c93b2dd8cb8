/*
 * Stands in for a sound device with a plain list of voices whose positions move only when Advance
 * is given time. Start adds an entry, and Stop or reaching the end of an unlooped clip removes it,
 * so being in the list is what counts as playing.
 */
#include <algorithm>
#include <cmath>

#include "audio/AudioBackend.h"

namespace cc {

AudioVoiceId NullAudioBackend::Start(const AudioClipRef& clip, const AudioVoiceParams& params) {
  if (!clip || clip->samples().empty()) return 0;
  Voice v;
  v.id = nextId_++;
  // Zero means no voice, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  v.clip = clip;
  v.params = params;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void NullAudioBackend::Update(AudioVoiceId voice, const AudioVoiceParams& params) {
  for (auto& v : voices_)
    if (v.id == voice) v.params = params;
}

void NullAudioBackend::Stop(AudioVoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioBackend::IsPlaying(AudioVoiceId voice) const {
  return voice != 0 &&
         std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::Advance(float dt) {
  if (!(dt > 0) || suspended_) return;
  for (auto& v : voices_) {
    // For example, dt 0.5 at pitch 2 adds 1 second; in a looping 0.8 second clip that wraps to
    // 0.2.
    v.position += static_cast<double>(dt) * v.params.pitch;
    double length = v.clip->Length();
    if (v.params.loop && length > 0) v.position = std::fmod(v.position, length);
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.params.loop && v.position >= v.clip->Length(); });
}

}  // namespace cc
