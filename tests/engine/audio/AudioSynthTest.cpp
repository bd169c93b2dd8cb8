/*
 * Checks the tone generators and the loop joiner numerically, sample by sample. The generators are
 * held against a cosine computed directly from the sample index, and a joined loop may not jump at
 * its seam by more than it does inside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/AudioSynth.h"

namespace cc {
namespace {

// Largest sample-to-sample step within [from, to).
float MaxStep(const std::vector<float>& s, size_t from, size_t to) {
  float m = 0;
  // Starts at 1 or later because each step looks back one sample.
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
  return m;
}

TEST(AudioSynth, OscillatorsFollowTheSine) {
  for (float hz : {46.0f, 440.0f, 5000.0f}) {
    SCOPED_TRACE(hz);
    synth::ResonatorBank<1> resonator;
    // Starting a quarter turn in, a sine is at its peak, hence the cosine below.
    resonator.Set(0, hz, 0.25);
    std::array<float, 1> r{};
    synth::Oscillator oscillator(0.25);
    float worst = 0;
    // Eight seconds give rounding errors time to build up.
    for (int i = 0; i < synth::kRate * 8; ++i) {
      double expected = std::cos(2.0 * 3.14159265358979323846 * hz * i / synth::kRate);
      resonator.Next(r);
      worst = std::max(worst, static_cast<float>(std::fabs(r[0] - expected)));
      worst = std::max(worst, static_cast<float>(std::fabs(oscillator.Next(hz) - expected)));
    }
    EXPECT_LT(worst, 1e-3f);
  }
}

TEST(AudioSynth, SeamlessLoopJoinsItsEndToItsStart) {
  // A tone that does not fit the loop length a whole number of times: cut plainly it would jump.
  const int length = 4000, crossfade = 500;
  // The extra tail is used up by the joining: 4500 samples go in and 4000 come out.
  synth::Samples s(length + crossfade);
  for (int i = 0; i < length + crossfade; ++i)
    s[i] = std::sin(2.0f * 3.14159265f * 443.0f * i / synth::kRate);
  synth::MakeSeamless(s, crossfade);
  ASSERT_EQ(s.size(), static_cast<size_t>(length));
  float typical = MaxStep(s, 0, s.size());
  EXPECT_LE(std::fabs(s.front() - s.back()), typical);
  EXPECT_LE(std::fabs(s.front()), typical);
}

}  // namespace
}  // namespace cc
