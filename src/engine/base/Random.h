// Random: one seedable source for the whole game.
//
// Integers are uniform in [low, high) (low when equal), reals uniform in [low, high] inclusive,
// points uniform on the unit sphere's surface. The generator is our own (xoshiro128**) so that a
// seed gives the same draws on every platform and standard library.
#pragma once

#include <cstdint>

#include "base/Math.h"

namespace cc {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform in [low, high); low when high <= low.
  int Range(int low, int high);
  // Uniform in [low, high], inclusive.
  float Range(float low, float high);
  // 0..1 inclusive.
  float Value() { return Range(0.0f, 1.0f); }
  Vector3 OnUnitSphere();
  Vector3 InsideUnitSphere();

 private:
  uint32_t s_[4];
};

namespace Random {
// The game's shared source.
RandomGenerator& Source();
void InitState(uint64_t seed);
inline int Range(int low, int high) { return Source().Range(low, high); }
inline float Range(float low, float high) { return Source().Range(low, high); }
inline float Value() { return Source().Value(); }
inline Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }
inline Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
// A fresh generator seeded from the shared source (one use, e.g. a shuffle pass).
RandomGenerator Fresh();
}  // namespace Random

}  // namespace cc
