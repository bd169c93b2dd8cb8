/*
 * Checks the cover of clouds over the board: clips bring a set of puffs in, and later part them
 * sideways or fade them out. A small rig builds the clouds into a test world; each test starts a
 * clip by name, runs the clock for a fixed time and reads the puffs' scale, position or alpha. A
 * showing's puffs are removed when it ends, so a test collects them after starting an entry clip
 * and stops using them once the cover is hidden.
 */
#include <gtest/gtest.h>

#include "content/CloudScene.h"
#include "fx/Motion.h"
#include "render/Renderers.h"
#include "support/CarTestKit.h"
#include "ui/UiClipBindings.h"

namespace cc::test {
namespace {

struct Clouds : GameRig {
  // Members are initialised in declaration order, and the cover is looked up through the player,
  // so the player must come first.
  ClipPlayer* player = BuildClouds(*world);
  GameObject* cover = player->gameObject()->Find("Cover");
  // Looks the puffs up afresh on each call and gives an empty list while there is no set. Children
  // with other names, such as the haze, are left out.
  std::vector<GameObject*> Puffs() const {
    std::vector<GameObject*> out;
    if (GameObject* set = cover->Find("Puffs"))
      for (GameObject* c : set->children())
        if (c->name().rfind("Cloud_", 0) == 0) out.push_back(c);
    return out;
  }
  // A puff counts once it is active and past half its size: one still popping in at scale 0.3 does
  // not.
  int Shown() const {
    int n = 0;
    for (GameObject* p : Puffs()) n += p->activeInHierarchy() && p->localScale().x > 0.5f;
    return n;
  }
};

TEST(BoardClouds, AreHiddenUntilTheyComeIn) {
  Clouds c;
  c.Frames(3);
  EXPECT_FALSE(c.cover->activeInHierarchy());
}

TEST(BoardClouds, PopInOneAfterAnotherCoverTheBoardAndPartOffItEveryTime) {
  Clouds c;
  c.Frames(1);
  // Taken before the first showing and compared after both, so objects left over from either one
  // raise the count above it.
  const int baseline = c.world->ObjectCount();
  for (int showing = 0; showing < 2; ++showing) {
    c.player->Play("CloudsIn");
    std::vector<int> counts;
    // Eight samples 0.06 s apart follow the first 0.48 s, so counts[1] is the state at 0.12 s.
    for (int i = 0; i < 8; ++i) {
      c.Run(0.06f);
      counts.push_back(c.Shown());
    }
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_GE(counts[i], counts[i - 1]);
    EXPECT_GT(counts[1], 0) << "showing " << showing;
    EXPECT_LT(counts[1], static_cast<int>(c.Puffs().size())) << "one after another, not all at once";
    c.Run(0.5f);
    const std::vector<GameObject*> puffs = c.Puffs();
    ASSERT_GE(puffs.size(), 12u);
    EXPECT_EQ(c.Shown(), static_cast<int>(puffs.size()));
    // Together they span the board (x within +-27, z within +-31.5) with room to spare.
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    // A puff is taken to reach 13 units sideways and 9 in z from its centre at scale 1, and in
    // proportion at other scales.
    for (GameObject* p : puffs) {
      const Vector3 at = p->position();
      const float s = p->localScale().x;
      left = std::min(left, at.x - 13 * s);
      right = std::max(right, at.x + 13 * s);
      low = std::min(low, at.z - 9 * s);
      high = std::max(high, at.z + 9 * s);
    }
    EXPECT_LT(left, -30.0f);
    EXPECT_GT(right, 30.0f);
    EXPECT_LT(low, -33.0f);
    EXPECT_GT(high, 33.0f);

    c.player->Play("CloudsOut");
    c.Run(0.3f);
    EXPECT_TRUE(c.cover->activeInHierarchy());
    c.Run(0.5f);
    EXPECT_FALSE(c.cover->activeInHierarchy());
    EXPECT_EQ(c.world->ObjectCount(), baseline) << "each showing's puffs are removed";
  }
}

// Reduced motion: the same cover over the same times, faded in and out where the puffs stand.
TEST(BoardClouds, WithReducedMotionFadeInAndOutWhereTheyStandOverTheSameTimes) {
  Motion::SetReduced(true);
  Clouds c;
  UiClipBindings::Install(*c.world);
  auto length = [&](const std::string& name) {
    for (const AnimationClip& clip : c.player->clips)
      if (clip.name == name) return clip.length;
    return -1.0f;
  };
  EXPECT_EQ(length("CloudsFadeIn"), length("CloudsIn"));
  EXPECT_EQ(length("CloudsFadeOut"), length("CloudsOut"));
  auto alpha = [](GameObject* p) { return p->GetComponent<SpriteRenderer>()->color.a; };
  c.Frames(1);
  c.player->Play("CloudsFadeIn");
  c.Run(0.1f);
  const std::vector<GameObject*> puffs = c.Puffs();
  ASSERT_GE(puffs.size(), 12u);
  // A puff whose turn has not come may still be inactive at 0.1 s, so it is passed over.
  for (GameObject* p : puffs)
    if (p->activeInHierarchy()) {
      EXPECT_GE(p->localScale().x, 0.9f) << "at its size from the start: no pop";
      EXPECT_LT(alpha(p), 0.5f) << "fading in";
    }
  // At 0.8 s the fade in is over; the places noted here are what the fade out is compared with.
  c.Run(0.7f);
  std::vector<Vector3> at;
  for (GameObject* p : puffs) {
    EXPECT_FLOAT_EQ(alpha(p), 1);
    at.push_back(p->localPosition());
  }
  c.player->Play("CloudsFadeOut");
  c.Run(0.3f);
  EXPECT_TRUE(c.cover->activeInHierarchy());
  for (size_t i = 0; i < puffs.size(); ++i) {
    EXPECT_EQ(puffs[i]->localPosition(), at[i]) << "puff " << i << " stays where it is";
    EXPECT_LT(alpha(puffs[i]), 1);
  }
  c.Run(0.5f);
  EXPECT_FALSE(c.cover->activeInHierarchy());
  Motion::SetReduced(false);
}

TEST(BoardClouds, PartSidewaysOffTheScreen) {
  Clouds c;
  c.player->Play("CloudsIn");
  c.Run(1);
  std::vector<GameObject*> puffs = c.Puffs();
  std::vector<float> startX;
  for (GameObject* p : puffs) startX.push_back(p->position().x);
  c.player->Play("CloudsOut");
  c.Run(0.54f);  // just before the cover goes
  ASSERT_TRUE(c.cover->activeInHierarchy());
  for (size_t i = 0; i < puffs.size(); ++i) {
    // The inner edge must clear the screen too: at scale 1 a puff centred at 44 passes, as 44 - 13
    // = 31, while one at 43 does not.
    EXPECT_GT(std::fabs(puffs[i]->position().x), std::fabs(startX[i])) << i;
    // The camera shows 30.5 units either side of the middle.
    EXPECT_GT(std::fabs(puffs[i]->position().x) - 13 * puffs[i]->localScale().x, 30.5f)
        << "puff " << i << " still on the screen";
  }
  EXPECT_EQ(c.cover->Find("Puffs")->Find("Haze")->localScale(), Vector3::Zero()) << "the haze goes first";
}

}  // namespace
}  // namespace cc::test
