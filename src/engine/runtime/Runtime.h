// Runtime: the services of one running game put together. It owns the world, its physics, the tween
// manager, the audio engine and the interface's pointer handling, and installs the globals they are reached
// through (Tweens::Manager, AudioSource's engine and clips, PhysicsSystem::Current, the event system's hook
// on the world's input sampling); its destruction removes them again. The app, the benchmarks and the test
// kits all build their game on one, so they run the same engine the player gets.
//
// On construction it also seeds the random source, sets the screen size and forgets the pointer, the
// interface's pointer state and the haptic pulses of any earlier run. Every scene unload stops every tween,
// as the old scene's objects are about to go.
//
// The settings store is the player's data, not a service of the run: the caller installs it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/AudioEngine.h"

namespace cc {

class World;
class PhysicsSystem;
class TweenManager;
class AudioClipLibrary;

struct RuntimeOptions {
  uint64_t seed = 20261222u;
  int width = 1080, height = 2340;  // the screen, in pixels
  // Opens the audio output (the shell hands in its backend); null: silence.
  std::function<AudioEngine()> openAudio = nullptr;
  // The clips sources play by name; kept by the caller and outliving the runtime. Null: sources stay silent.
  const AudioClipLibrary* clips = nullptr;
};

class Runtime {
 public:
  explicit Runtime(const RuntimeOptions& options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  World& world() { return *world_; }
  const World& world() const { return *world_; }
  PhysicsSystem& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }
  AudioEngine& audio() { return *audio_; }

  // One frame of the game: the world's frame, then the audio output moved on by the frame's game time.
  void Step(float frameSeconds);

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<TweenManager> tweens_;
};

}  // namespace cc
