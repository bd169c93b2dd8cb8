/*
 * Seed stretches one 64-bit number into the 128 bits of state, and NextU32 steps that state; the
 * ranges and sphere points are built from its draws. Each draw moves the sequence on, so adding or
 * removing one shifts the values that follow. The functions in namespace Random share one
 * generator.
 */
#include "base/Random.h"

#include <cmath>

namespace cc {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would step to itself and give zeros forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomGenerator::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int low, int high) {
  if (high <= low) return low;
  // The difference is taken in 64 bits because it can exceed int, as from INT_MIN to INT_MAX.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(high) - low);
  // Rejection sampling keeps the draw exactly uniform.
  uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
  // With a span of 10 the limit is 4294967290: the six draws from there up are redrawn, as they
  // would favour remainders 0 to 5.
  uint32_t v;
  do v = NextU32();
  while (v >= limit);
  return static_cast<int>(low + static_cast<int64_t>(v % span));
}

float RandomGenerator::Range(float low, float high) {
  // 24 random bits over [0, 2^24] inclusive of both ends.
  uint32_t v = NextU32() % ((1u << 24) + 1);
  float t = static_cast<float>(v) / static_cast<float>(1u << 24);
  return low + (high - low) * t;
}

Vector3 RandomGenerator::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2.0f * kPi);
  // Bands of equal height on a sphere have equal area, so a uniform z with a uniform angle covers
  // the surface evenly.
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, hence the cube root: a draw of 0.5 gives radius 0.79,
// which halves the volume.
Vector3 RandomGenerator::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Range(0.0f, 1.0f)); }

namespace Random {
RandomGenerator& Source() {
  static RandomGenerator g(1);
  return g;
}
void InitState(uint64_t seed) { Source().Seed(seed); }
RandomGenerator Fresh() {
  return RandomGenerator((static_cast<uint64_t>(Source().NextU32()) << 32) | Source().NextU32());
}
}  // namespace Random

}  // namespace cc
