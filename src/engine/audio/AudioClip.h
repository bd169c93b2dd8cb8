// AudioClip: a mono sound in memory, and the library that finds clips by name.
//
// The game fills the library with its own clips at start-up. Clips are immutable once built and shared by
// reference, so a voice that is still playing keeps its clip alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

struct AudioClip {
  // The name the game and the sound record use for it, e.g. "carConnectSound" or
  // "carMetalImpactSounds[2]".
  std::string name;
  // Mono samples in [-1, 1].
  std::vector<float> samples;
  int sampleRate = 44100;
  // Built to repeat without a seam: its end runs smoothly into its start.
  bool seamless = false;
  // Unique for the life of the process; backends key their device buffers on it.
  uint64_t id = 0;

  // Duration in seconds at pitch 1.
  float Length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Makes a clip with a fresh id.
AudioClipRef MakeAudioClip(std::string name, std::vector<float> samples, int sampleRate,
                           bool seamless = false);

class AudioClipLibrary {
 public:
  // The clip with this name, or null.
  AudioClipRef Find(std::string_view name) const;
  // The entries of a clip list, "name[0]", "name[1]", ... in index order (empty when there are none).
  std::vector<AudioClipRef> FindList(std::string_view listName) const;
  // Every clip, in the order they were built.
  const std::vector<AudioClipRef>& Clips() const { return clips_; }
  void Add(AudioClipRef clip);

 private:
  std::vector<AudioClipRef> clips_;
};

}  // namespace cc
