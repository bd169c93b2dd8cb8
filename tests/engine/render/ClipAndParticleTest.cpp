// Clip players sample keyframed tracks by time; particle systems burst on play and again when re-enabled.
#include <gtest/gtest.h>

#include "core/ClipPlayer.h"
#include "core/World.h"
#include "render/ParticleSystem.h"

namespace cc {
namespace {

// One step is 1/120 s, so loop counts translate into time: 30 steps are 0.25 s and 60 steps are
// 0.5 s.
constexpr float kDt = 1.0f / 120.0f;

TEST(ClipPlayerTest, PlaysTracksOnNamedChildrenAndHoldsTheLastKey) {
  World world;
  GameObject* root = world.CreateObject("Root");
  GameObject* child = world.CreateObject("Child", root);
  GameObject* hidden = world.CreateObject("Hidden", child);
  auto* player = root->AddComponent<ClipPlayer>();
  AnimationClip clip{"Pop", 0.5f, false, {}};
  // Track paths are relative to the player's object, so the grandchild is "Child/Hidden". The
  // scale runs from 0 to 2 in 0.5 s and must be 1 halfway.
  clip.tracks.push_back({"Child", ClipProperty::LocalScale, {{0, {0, 0, 0}}, {0.5f, {2, 2, 2}}}});
  clip.tracks.push_back({"Child/Hidden", ClipProperty::Active, {{0, {0, 0, 0}}, {0.25f, {1, 0, 0}}}});
  player->clips.push_back(clip);
  // No step runs before the next two checks, so Play itself has to apply the keys at time 0.
  player->Play("Pop");
  EXPECT_EQ(child->localScale(), Vector3(0, 0, 0));
  EXPECT_FALSE(hidden->activeSelf());
  for (int i = 0; i < 30; ++i) world.Step(kDt);  // 0.25 s
  // One step changes the scale by 4 / 120 = 0.033, so a tolerance of 0.02 does not let the clip be
  // a whole step off.
  EXPECT_NEAR(child->localScale().x, 1.0f, 0.02f);
  EXPECT_TRUE(hidden->activeSelf());
  // That makes 90 steps or 0.75 s, past the 0.5 s end of a clip that does not loop.
  for (int i = 0; i < 60; ++i) world.Step(kDt);
  EXPECT_EQ(child->localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->history(), std::vector<std::string>{"Pop"});
  player->Play("Missing");  // logged, ignored
  EXPECT_EQ(player->history().size(), 1u);
}

TEST(ParticleSystemTest, BurstsOnEnableFadesOutAndBurstsAgainWhenReEnabled) {
  World world;
  GameObject* o = world.CreateObject("Sparks");
  // Inactive while it is being set up, so the burst on activation already uses the values assigned
  // below.
  o->SetActive(false);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->burstCount = 8;
  ps->startLifetime = 0.2f;
  ps->duration = 0.1f;
  ps->startColor = Color{1, 0.5f, 0, 1};
  o->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 8);
  for (const Particle& p : ps->particles()) EXPECT_EQ(p.color, ps->startColor);
  for (int i = 0; i < 60; ++i) world.Step(kDt);  // 0.5 s: every particle has lived out its lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  o->SetActive(false);
  o->SetActive(true);  // plays on awake: a new burst
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystemTest, ACloneKeepsTheColourSetAtRunTime) {
  World world;
  GameObject* tmpl = world.CreateObject("Tmpl");
  tmpl->SetActive(false);
  auto* ps = tmpl->AddComponent<ParticleSystem>();
  ps->startColor = Color{0.2f, 0.4f, 0.6f, 1};
  GameObject* clone = world.Instantiate(tmpl, {1, 2, 3}, Quaternion::Identity(), nullptr);
  clone->SetActive(true);
  auto* cps = clone->GetComponent<ParticleSystem>();
  // ASSERT, because the lines below index the first particle.
  ASSERT_GT(cps->particleCount(), 0);
  EXPECT_EQ(cps->particles()[0].color, (Color{0.2f, 0.4f, 0.6f, 1}));
  // No step has run since the burst, so the particle is still exactly where the clone was placed.
  EXPECT_EQ(cps->particles()[0].position, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace cc
