/*
 * Runs two timed effects frame by frame in a small game rig: one that shows objects in turn, one
 * that hides its own object after a delay. Settings are made before the effect's first frame, and
 * the tests then let game time pass and look at which objects are active. Hiding and showing an
 * object halfway checks that neither effect starts over.
 */
#include <gtest/gtest.h>

#include "fx/CloudsAnimator.h"
#include "fx/DisableAfterTime.h"
#include "support/CarTestKit.h"

namespace cc::test {
namespace {

TEST(CloudsAnimator, PopsItsObjectsInOneByOneEachAtItsOwnRandomSize) {
  GameRig rig;
  GameObject* root = rig.world->CreateObject("Clouds");
  // The root stays hidden until the settings and the list are complete; showing it is what starts
  // the animation.
  root->SetActive(false);
  auto* a = root->AddComponent<CloudsAnimator>();
  a->minScale = 0.6f;
  a->maxScale = 1.4f;
  a->animationDuration = 0.2f;
  a->delayBetweenAnimations = 0.1f;
  std::vector<GameObject*> puffs;
  for (int i = 0; i < 4; ++i) {
    GameObject* p = rig.world->CreateObject("Puff", root);
    p->SetActive(false);
    puffs.push_back(p);
    a->gameObjectsToScale.push_back(p);
  }
  root->SetActive(true);

  // -1 means not seen yet, so only the first frame in which a puff is active is recorded.
  std::vector<double> shownAt(4, -1);
  std::vector<float> peak(4, 0);
  const double start = rig.Now();
  // One second is enough to settle: the fourth puff starts about 0.3 s in and takes 0.2 s.
  while (rig.Now() - start < 1.0) {
    rig.Frames(1);
    for (int i = 0; i < 4; ++i) {
      if (shownAt[i] < 0 && puffs[i]->activeSelf()) shownAt[i] = rig.Now() - start;
      peak[i] = std::max(peak[i], puffs[i]->localScale().x);
    }
  }
  for (int i = 0; i < 4; ++i) {
    ASSERT_GE(shownAt[i], 0) << i;
    if (i > 0) {
      // Times are sampled once a frame, so a gap may be off by one frame.
      EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 0.1, kDt + 1e-6) << i;
    }
    const float s = puffs[i]->localScale().x;
    EXPECT_GE(s, 0.6f);
    EXPECT_LE(s, 1.4f);
    EXPECT_EQ(puffs[i]->localScale(), (Vector3{s, s, s}));
    EXPECT_GT(peak[i], s * 1.02f) << "overshoots before settling";
  }
  // Different sizes show that the scale is drawn for each object, not once for the group.
  EXPECT_NE(puffs[0]->localScale(), puffs[1]->localScale());
  EXPECT_NE(puffs[2]->localScale(), puffs[3]->localScale());
}

TEST(CloudsAnimator, ActsOncePerLifeAndHidingStopsIt) {
  GameRig rig;
  GameObject* root = rig.world->CreateObject("Clouds");
  root->SetActive(false);
  auto* a = root->AddComponent<CloudsAnimator>();
  a->delayBetweenAnimations = 0.2f;
  std::vector<GameObject*> puffs;
  for (int i = 0; i < 3; ++i) {
    GameObject* p = rig.world->CreateObject("Puff", root);
    p->SetActive(false);
    puffs.push_back(p);
    a->gameObjectsToScale.push_back(p);
  }
  root->SetActive(true);
  // At 0.1 s only the first puff is out, as the second is due at 0.2 s. The later 1.0 s would be
  // ample for the others to appear if the sequence resumed or restarted.
  rig.Run(0.1f);
  ASSERT_TRUE(puffs[0]->activeSelf());
  root->SetActive(false);
  rig.Run(0.5f);
  root->SetActive(true);
  rig.Run(1.0f);
  EXPECT_FALSE(puffs[1]->activeSelf());
  EXPECT_FALSE(puffs[2]->activeSelf());
}

TEST(DisableAfterTime, HidesItsObjectFiveSecondsAfterItsFirstFrameOnlyOnce) {
  GameRig rig;
  GameObject* o = rig.world->CreateObject("Banner");
  o->AddComponent<DisableAfterTime>();
  rig.Frames(1);  // first frame
  // Stops just short of the default 5 s; the next 0.03 s takes the total to 5.01.
  rig.Run(4.98f);
  EXPECT_TRUE(o->activeSelf());
  rig.Run(0.03f);
  EXPECT_FALSE(o->activeSelf());

  GameObject* early = rig.world->CreateObject("Early");
  early->AddComponent<DisableAfterTime>()->disableTime = 1;
  rig.Run(0.5f);
  early->SetActive(false);
  rig.Run(0.2f);
  early->SetActive(true);
  // Two seconds is well past the disableTime of 1, whether it were counted from the start or from
  // the second showing.
  rig.Run(2);
  EXPECT_TRUE(early->activeSelf()) << "hidden early and shown again: not hidden a second time";
}

}  // namespace
}  // namespace cc::test
