/*
 * Hands out voice ids of its own and maps them to the device's. Start either queues a voice in
 * kept_ or passes it to the device and records it in started_; Advance counts frames, opens the
 * device and moves queued voices over. Entries reach started_ only once device_ is set, so lookups
 * there use device_ without a null check.
 */
#include "platform/DeferredAudioBackend.h"

#include <algorithm>

namespace cc {

DeferredAudioBackend::DeferredAudioBackend(Opener open, int framesBefore)
    : open_(std::move(open)), framesBefore_(std::max(0, framesBefore)) {}

std::string_view DeferredAudioBackend::Name() const { return device_ ? device_->Name() : "deferred"; }

AudioVoiceId DeferredAudioBackend::Start(const AudioClipRef& clip, const AudioVoiceParams& params) {
  if (!clip) return 0;
  AudioVoiceId id = nextId_++;
  // 0 means no voice, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  // While older voices still wait, a new one queues behind them, which keeps the order.
  if (device_ && kept_.empty()) {
    AudioVoiceId voice = device_->Start(clip, params);
    if (!voice) return 0;
    started_[id] = voice;
  } else {
    kept_.push_back({id, clip, params});
  }
  return id;
}

DeferredAudioBackend::Kept* DeferredAudioBackend::FindKept(AudioVoiceId voice) {
  auto it = std::find_if(kept_.begin(), kept_.end(), [voice](const Kept& k) { return k.id == voice; });
  return it == kept_.end() ? nullptr : &*it;
}

void DeferredAudioBackend::Update(AudioVoiceId voice, const AudioVoiceParams& params) {
  if (Kept* k = FindKept(voice)) {
    k->params = params;
  } else if (auto it = started_.find(voice); it != started_.end()) {
    device_->Update(it->second, params);
  }
}

void DeferredAudioBackend::Stop(AudioVoiceId voice) {
  std::erase_if(kept_, [voice](const Kept& k) { return k.id == voice; });
  if (auto it = started_.find(voice); it != started_.end()) {
    device_->Stop(it->second);
    started_.erase(it);
  }
}

bool DeferredAudioBackend::IsPlaying(AudioVoiceId voice) const {
  if (std::any_of(kept_.begin(), kept_.end(), [voice](const Kept& k) { return k.id == voice; })) return true;
  auto it = started_.find(voice);
  return it != started_.end() && device_->IsPlaying(it->second);
}

void DeferredAudioBackend::Advance(float dt) {
  if (!device_) {
    // With framesBefore 1 the first call counts down to 0, the second opens the device and the
    // third starts the oldest kept voice.
    if (framesBefore_ > 0) {
      --framesBefore_;
      return;
    }
    device_ = open_ ? open_() : nullptr;
    if (!device_) device_ = std::make_unique<NullAudioBackend>();
    return;
  }
  if (!kept_.empty()) {
    Kept k = std::move(kept_.front());
    kept_.erase(kept_.begin());
    // A voice the device refuses is recorded nowhere, so IsPlaying turns false for it.
    if (AudioVoiceId voice = device_->Start(k.clip, k.params)) started_[k.id] = voice;
  }
  device_->Advance(dt);
  std::erase_if(started_, [this](const auto& entry) { return !device_->IsPlaying(entry.second); });
}

}  // namespace cc
