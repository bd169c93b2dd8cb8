// AudioClip: a mono sound in memory, and the library that finds clips by name.
//
// The game fills the library with its own clips at start-up, each as a recipe: a clip runs its recipe the
// first time its sound is asked for (a backend starting it), so start-up synthesises nothing and a clip
// that never plays is never built. Clips are immutable once built and shared by reference, so a voice that
// is still playing keeps its clip alive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// What a recipe makes.
struct AudioSound {
  // Mono samples in [-1, 1].
  std::vector<float> samples;
  int sampleRate = 44100;
  // Built to repeat without a seam: its end runs smoothly into its start.
  bool seamless = false;
};

struct AudioClip {
  using Recipe = std::function<AudioSound()>;
  AudioClip(std::string name, uint64_t id, Recipe recipe)
      : name(std::move(name)), id(id), recipe_(std::move(recipe)) {}

  // The name the game and the sound record use for it, e.g. "carConnectSound" or
  // "carMetalImpactSounds[2]".
  std::string name;
  // Unique for the life of the process; backends key their device buffers on it.
  uint64_t id = 0;

  // The sound, built on the first call.
  const std::vector<float>& samples() const { return Sound().samples; }
  int sampleRate() const { return Sound().sampleRate; }
  bool seamless() const { return Sound().seamless; }
  // Duration in seconds at pitch 1.
  float Length() const {
    const AudioSound& s = Sound();
    return s.sampleRate > 0 ? static_cast<float>(s.samples.size()) / static_cast<float>(s.sampleRate) : 0.0f;
  }
  bool built() const { return !recipe_; }

 private:
  const AudioSound& Sound() const;

  mutable Recipe recipe_;  // emptied once it has run
  mutable AudioSound sound_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Makes a clip with a fresh id, from its samples or from a recipe that runs on first use.
AudioClipRef MakeAudioClip(std::string name, std::vector<float> samples, int sampleRate,
                           bool seamless = false);
AudioClipRef MakeAudioClip(std::string name, AudioClip::Recipe recipe);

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
