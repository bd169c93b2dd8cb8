// Monkey: a quick, careless finger for --monkey that plays level after level. Before every frame it may
// press and drag (two times in three along a chain that can be sent off, else through neighbours and
// non-neighbours), hold, lift, press again during shakes, shuffles, overlays, result screens and the
// tutorial, tap any control on screen (the sound switch and the settings panel's controls mid-move too) or
// pause; with chain by tapping on, it also plays chains by taps, car by car. It
// picks the frame's time between 1/120 and 1/30 s. After every frame it checks the game's invariants; the
// first broken one ends the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/Random.h"

namespace cc {

class World;

class Monkey {
 public:
  Monkey(World& world, uint64_t seed);
  ~Monkey();

  // Feeds the pointer for the frame about to run and returns its frame time.
  float BeforeFrame();
  // Checks the invariants after the frame; false once one is broken (see failure()).
  bool AfterFrame();

  const std::string& failure() const { return failure_; }
  long long actions() const { return actions_; }
  int levelsEnded() const { return levelsEnded_; }

 private:
  struct Watch;
  void Act();
  bool Fail(const std::string& invariant, const std::string& detail);

  World& world_;
  RandomGenerator rng_;
  float dt_ = 1.0f / 60.0f;
  double nextDtChange_ = 0;
  double busyUntil_ = 0;  // game time until which the finger does nothing new
  bool down_ = false;
  Vector2 at_;
  std::vector<Vector2> path_;  // points still to glide through while held
  std::vector<Vector2> taps_;  // points still to tap, one a frame (chain by tapping)
  double releaseAt_ = 0;
  long long actions_ = 0;
  int levelsEnded_ = 0;
  uint64_t logSeen_ = 0;    // diagnostic lines read so far
  int paidGift_ = 1 << 30;  // the best gift rank paid for so far
  int resetsSeen_ = 0;      // times progress was reset
  std::string failure_;
  Watch* w_;
};

}  // namespace cc
