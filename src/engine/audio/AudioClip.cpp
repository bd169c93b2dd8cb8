// AudioClip: clips and the library that finds them by name.
#include "audio/AudioClip.h"

#include <atomic>
#include <string>

namespace cc {

AudioClipRef MakeAudioClip(std::string name, std::vector<float> samples, int sampleRate, bool seamless) {
  static std::atomic<uint64_t> nextId{1};
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples = std::move(samples);
  clip->sampleRate = sampleRate;
  clip->seamless = seamless;
  clip->id = nextId++;
  return clip;
}

AudioClipRef AudioClipLibrary::Find(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c;
  return nullptr;
}

std::vector<AudioClipRef> AudioClipLibrary::FindList(std::string_view listName) const {
  std::vector<AudioClipRef> list;
  for (;;) {
    auto clip = Find(std::string(listName) + "[" + std::to_string(list.size()) + "]");
    if (!clip) return list;
    list.push_back(std::move(clip));
  }
}

void AudioClipLibrary::Add(AudioClipRef clip) { clips_.push_back(std::move(clip)); }

}  // namespace cc
