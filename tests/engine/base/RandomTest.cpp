// The game's random source: ranges, inclusiveness, sphere points and determinism for a seed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/Random.h"

namespace cc {
namespace {

// The low end is included and the high end is not: {1, 6} gives 1 to 5.
struct IntRange {
  int low, high;
};
class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

// The seed is fixed, so the counts are the same on every run and the tolerance cannot fail by
// chance.
TEST_P(RandomIntRange, IsUniformOverLowToBelowHigh) {
  const IntRange r = GetParam();
  RandomGenerator g(99);
  std::map<int, int> seen;
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) ++seen[g.Range(r.low, r.high)];
  const int span = r.high - r.low;
  // As many distinct values as the span, with the first and last in place, means that no value is
  // missing and none lies outside.
  ASSERT_EQ(static_cast<int>(seen.size()), span);
  EXPECT_EQ(seen.begin()->first, r.low);
  EXPECT_EQ(seen.rbegin()->first, r.high - 1);
  // For {1, 6} the span is 5, so each value should come up 1200 times, give or take 300.
  for (auto& [v, n] : seen) EXPECT_NEAR(n, draws / span, draws / span * 0.25) << v;
}
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         ::testing::Values(IntRange{0, 2}, IntRange{1, 6}, IntRange{-3, 3}, IntRange{0, 1},
                                           IntRange{1000, 1010}));

// No integer is at least 4 and below 4, so the low end is returned instead of failing.
TEST(Random, AnEmptyIntegerRangeGivesItsLowEnd) {
  RandomGenerator g(5);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(g.Range(4, 4), 4);
    EXPECT_EQ(g.Range(-2, -2), -2);
  }
}

TEST(Random, RealsStayInsideTheClosedRangeAndFillIt) {
  RandomGenerator g(11);
  // Both start outside the range on the wrong side, so the first draw replaces them.
  float lo = 10, hi = -10;
  double sum = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    float v = g.Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  EXPECT_LT(lo, -1.99f);
  EXPECT_GT(hi, 2.99f);
  // The middle of -2 and 3 is 0.5.
  EXPECT_NEAR(sum / draws, 0.5, 0.05);
  EXPECT_EQ(g.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SpherePointsHaveUnitLengthAndCoverTheSurfaceEvenly) {
  RandomGenerator g(3);
  Vector3 mean;
  int upperCap = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    Vector3 p = g.OnUnitSphere();
    ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
    mean += p / static_cast<float>(draws);
    // The area of a cap grows in proportion to its height: 0.5 out of a full height of 2 is a
    // quarter.
    if (p.y > 0.5f) ++upperCap;  // a cap above y = 0.5 holds a quarter of the surface
  }
  EXPECT_NEAR(mean.x, 0, 0.02);
  EXPECT_NEAR(mean.y, 0, 0.02);
  EXPECT_NEAR(mean.z, 0, 0.02);
  EXPECT_NEAR(upperCap / static_cast<double>(draws), 0.25, 0.015);
}

// Takes the generator by reference and moves it on, mixing integers, reals and sphere points so
// that a difference in any of them shows.
std::vector<float> Draws(RandomGenerator& g) {
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(static_cast<float>(g.Range(0, 1000)));
    out.push_back(g.Range(0.0f, 1.0f));
    out.push_back(g.OnUnitSphere().x);
  }
  return out;
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndAnotherSeedOthers) {
  RandomGenerator a(42), b(42), c(43);
  auto da = Draws(a);
  EXPECT_EQ(da, Draws(b));
  EXPECT_NE(da, Draws(c));
}

TEST(Random, TheSharedSourceAndItsFreshGeneratorsAreReproducible) {
  Random::InitState(7);
  int first = Random::Range(0, 1 << 30);
  RandomGenerator fresh = Random::Fresh();
  auto freshDraws = Draws(fresh);
  // Resetting the seed replays the source only if the calls follow in the same order: one Range,
  // then Fresh.
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
  RandomGenerator again = Random::Fresh();
  EXPECT_EQ(Draws(again), freshDraws);
  RandomGenerator next = Random::Fresh();  // a fresh generator is not a copy of the source or its sibling
  EXPECT_NE(Draws(next), freshDraws);
}

}  // namespace
}  // namespace cc
