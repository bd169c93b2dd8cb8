/*
 * Checks the game's synthesized clips: recipes run lazily and once, names match a fixed table, and
 * samples keep within limits of length, level and smoothness at the ends. Tests that only read
 * clips share the library from Library(), while those about laziness and repeatability synthesize
 * a fresh one. The kClips table gives each name its length range and says whether it loops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "art/GameClips.h"
#include "audio/AudioSynth.h"

namespace cc {
namespace {

// Made on first use and kept for the rest of the process, so a clip built in one test is reused by
// the next. No test may count on its clips being unbuilt.
const AudioClipLibrary& Library() {
  static const AudioClipLibrary lib = SynthesizeGameClips();
  return lib;
}

struct ClipCase {
  const char* name;
  bool loops;
  float minLength, maxLength;  // seconds
};

// Every clip the game can ask for by name.
constexpr ClipCase kClips[] = {
    {"carConnectSound", false, 0.1f, 0.4f},
    {"carHornSound", false, 0.3f, 1.0f},
    {"carPeelSound", false, 0.4f, 1.2f},
    {"carMetalImpactSounds[0]", false, 0.2f, 0.8f},
    {"carMetalImpactSounds[1]", false, 0.2f, 0.8f},
    {"carMetalImpactSounds[2]", false, 0.2f, 0.8f},
    {"carMetalImpactSounds[3]", false, 0.2f, 0.8f},
    {"wrongCarSelectionSound", false, 0.15f, 0.6f},
    {"carEngineSound", true, 0.5f, 4.0f},
    {"confettiSound", false, 0.5f, 2.0f},
    {"levelCompleteSound", false, 0.8f, 2.5f},
    {"gameoverSound", false, 0.8f, 2.5f},
    {"coinSound", false, 0.2f, 1.0f},
    {"ambienceSound", true, 4.0f, 20.0f},
    {"buttonClickSound", false, 0.02f, 0.2f},
    {"wooshSound", false, 0.2f, 1.0f},
    {"searchingSound", false, 0.2f, 1.0f},
    {"iconLandSound", false, 0.05f, 0.4f},
    {"giftOpenSound", false, 0.5f, 1.5f},
};

// Largest sample-to-sample step within [from, to).
float MaxStep(const std::vector<float>& s, size_t from, size_t to) {
  float m = 0;
  // Starts no earlier than 1, because each sample is compared with the one before it.
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
  return m;
}

// Largest magnitude within [from, to), or 0 when the range is empty; `to` must not pass the end of
// the samples.
float MaxAbs(const std::vector<float>& s, size_t from, size_t to) {
  float m = 0;
  for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(s[i]));
  return m;
}

// Start-up builds nothing: a recipe runs once, when its clip's sound is first asked for.
TEST(AudioClipLibrary, ARecipeRunsOnceWhenItsClipIsFirstUsed) {
  // A library of its own, since another test may already have built clips in the shared one.
  const AudioClipLibrary lib = SynthesizeGameClips();
  for (const auto& clip : lib.Clips()) EXPECT_FALSE(clip->built()) << clip->name;
  const AudioClipRef coin = lib.Find("coinSound");
  ASSERT_NE(coin, nullptr);
  EXPECT_GT(coin->Length(), 0);
  // Asking for the length needs the samples, so it ran this clip's recipe; all the others must
  // still be unbuilt.
  for (const auto& clip : lib.Clips()) EXPECT_EQ(clip->built(), clip == coin) << clip->name;

  int runs = 0;
  AudioClipRef counted = MakeAudioClip("counted", [&runs] {
    ++runs;
    return AudioSound{{0.0f, 0.5f, 0.0f}, 1000, false};
  });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(counted->samples().size(), 3u);
  EXPECT_EQ(counted->sampleRate(), 1000);
  // Three samples at 1000 a second last 0.003 s. All three getters are served by a single build,
  // so runs ends at 1.
  EXPECT_FLOAT_EQ(counted->Length(), 0.003f);
  EXPECT_EQ(runs, 1);
}

TEST(AudioClipLibrary, EveryClipIsSoundAndCleanAtItsEnds) {
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.name);
    AudioClipRef clip = Library().Find(c.name);
    ASSERT_TRUE(clip);
    const auto& s = clip->samples();
    ASSERT_FALSE(s.empty());
    EXPECT_GE(clip->sampleRate(), synth::kLowRate);
    EXPECT_EQ(clip->seamless(), c.loops);
    EXPECT_GE(clip->Length(), c.minLength);
    EXPECT_LE(clip->Length(), c.maxLength);

    float peak = 0;
    bool finite = true;
    for (float x : s) {
      // Tracked apart from the peak because std::max(peak, NaN) returns peak, so a NaN would slip
      // past the limits below.
      finite = finite && std::isfinite(x);
      peak = std::max(peak, std::fabs(x));
    }
    EXPECT_TRUE(finite);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GE(peak, 0.3f) << "too quiet to hear at the game's volumes";

    // No click where the clip starts or stops: both ends at rest.
    EXPECT_LE(std::fabs(s.front()), 0.02f);
    EXPECT_LE(std::fabs(s.back()), 0.02f);
    if (c.loops) {
      // Wrapping from the last sample to the first is no bigger a step than the clip takes anyway.
      EXPECT_LE(std::fabs(s.front() - s.back()), MaxStep(s, 1, s.size()));
    } else {
      // Eased in and out rather than cut: quiet through the first quarter millisecond and the last
      // millisecond.
      EXPECT_LE(MaxAbs(s, 0, synth::Frames(0.00025f, clip->sampleRate())), 0.1f);
      EXPECT_LE(MaxAbs(s, s.size() - synth::Frames(0.001f, clip->sampleRate()), s.size()), 0.05f);
    }
  }
}

// Completes the match between table and library: the previous test finds a clip for each name in
// the table, and this one finds a name in the table for each clip.
TEST(AudioClipLibrary, HoldsNoClipTheGameDoesNotKnowByName) {
  std::set<std::string> known;
  for (const ClipCase& c : kClips) known.insert(c.name);
  for (const auto& clip : Library().Clips()) EXPECT_TRUE(known.count(clip->name)) << clip->name;
  EXPECT_EQ(Library().Find("noSuchSound"), nullptr);
}

TEST(AudioClipLibrary, ImpactListEntriesComeInIndexOrderAndSoundDifferent) {
  auto impacts = Library().FindList("carMetalImpactSounds");
  ASSERT_EQ(impacts.size(), 4u);
  for (size_t i = 0; i < impacts.size(); ++i) {
    EXPECT_EQ(impacts[i]->name, "carMetalImpactSounds[" + std::to_string(i) + "]");
    for (size_t j = 0; j < i; ++j) EXPECT_NE(impacts[i]->samples(), impacts[j]->samples());
  }
  // This clip exists, but under a plain name without an index, so it does not make a list of one.
  EXPECT_TRUE(Library().FindList("carConnectSound").empty());
}

TEST(AudioClipLibrary, SynthesisIsTheSameOnEveryRun) {
  auto again = SynthesizeGameClips();
  ASSERT_EQ(again.Clips().size(), Library().Clips().size());
  for (size_t i = 0; i < again.Clips().size(); ++i) {
    EXPECT_EQ(again.Clips()[i]->samples(), Library().Clips()[i]->samples()) << again.Clips()[i]->name;
    // Equal sound does not mean equal identity: ids differ even between two libraries in one
    // process, so they cannot be used to match clips across libraries.
    EXPECT_NE(again.Clips()[i]->id, Library().Clips()[i]->id);
  }
}

}  // namespace
}  // namespace cc
