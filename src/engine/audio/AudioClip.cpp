// AudioClip: clips and the library that finds them by name.
#include "audio/AudioClip.h"

#include <atomic>
#include <string>

namespace cc {

// The recipe runs on the first call and is then dropped with what it captured; later calls return
// the stored sound.
const AudioSound& AudioClip::Sound() const {
  if (recipe_) {
    sound_ = recipe_();
    recipe_ = nullptr;
  }
  return sound_;
}

AudioClipRef MakeAudioClip(std::string name, AudioClip::Recipe recipe) {
  static std::atomic<uint64_t> nextId{1};
  return std::make_shared<AudioClip>(std::move(name), nextId++, std::move(recipe));
}

AudioClipRef MakeAudioClip(std::string name, std::vector<float> samples, int sampleRate, bool seamless) {
  // The samples are moved out when the recipe runs, so it can yield them only once; Sound() relies
  // on no second call.
  return MakeAudioClip(
      std::move(name),
      [sound = AudioSound{std::move(samples), sampleRate, seamless}]() mutable { return std::move(sound); });
}

// With duplicate names the clip added first wins.
AudioClipRef AudioClipLibrary::Find(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c;
  return nullptr;
}

// Counts up from index 0 and stops at the first gap: with step[0] and step[2], only step[0] is
// returned.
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
