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

// Why the game is paused. It stays paused while any reason holds; each is given and taken back on its own.
enum class PauseReason : unsigned {
  Hidden = 1u << 0,     // the page is hidden, or the window minimised
  Unfocused = 1u << 1,  // the window lost focus (when the player asked for that)
  Command = 1u << 2,    // the automation interface (`pause` / `resume`)
};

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
  // Nothing happens while paused.
  void Step(float frameSeconds);

  // Pause: the first reason stops the game. A pointer that is down is released as a touch cancel would be
  // (the release is seen by the first frame after the resume), the sound fades out and the output is
  // suspended, and the settings store is flushed. No frame runs until the last reason is taken back: game
  // time, routines, tweens, physics and sounds all stand still. Resume lets the output carry on; the shells'
  // frame loop starts the next frame afresh, so no frame carries the time away.
  void Pause(PauseReason reason);
  void Resume(PauseReason reason);
  bool paused() const { return pauseReasons_ != 0; }
  bool pausedBy(PauseReason reason) const { return (pauseReasons_ & static_cast<unsigned>(reason)) != 0; }
  // Whether the last frame asks to be drawn at the full rate: something moved quickly (a tween ran, a
  // particle lived, the pointer was down or went up or down, a sound started, or a component asked the
  // world with RequestFullRate). Otherwise only slow changes can be on screen, if any.
  bool fullRate() const { return fullRate_; }

  // How many times the game has resumed since start.
  unsigned resumeCount() const { return resumeCount_; }

  // Holding play (an in-game panel over the board): game time stands still (the world's time scale is 0),
  // so routines, tweens, tasks, physics and timers wait, while the frame runs on and the interface, input
  // and sound stay live. Nothing is cancelled, suspended or flushed. It nests with Pause: a paused runtime
  // resumed while play is held still holds it.
  void HoldPlay(bool hold);
  bool playHeld() const { return playHeld_; }

  // The runtime of the running game (null when there is none).
  static Runtime* Current();

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<TweenManager> tweens_;
  unsigned pauseReasons_ = 0;
  bool fullRate_ = true;
  uint64_t soundsSeen_ = 0;
  unsigned resumeCount_ = 0;
  bool playHeld_ = false;
};

}  // namespace cc
