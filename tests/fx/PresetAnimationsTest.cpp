/*
 * Checks the preset animations by stepping a rig's clock and comparing scale, angle, position,
 * colour or child visibility with values worked out by hand. A table runs the presets through one
 * shared script of enabling, disabling and enabling again, each watched through a single number.
 * The separate tests cover what one number cannot: long-run looping, steady rotation, the combined
 * loop's differing loop modes, and which material tweens stop when a component is removed. The
 * preset has to be configured before the component is enabled, so objects start inactive or the
 * component is switched off and on after its type is set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fx/PresetAnimations.h"
#include "render/MaterialTweens.h"
#include "support/CarTestKit.h"

namespace cc::test {
namespace {

using Type = PresetAnimations::AnimationType;

// One preset, watched through one number, across enable, disable and re-enable.
struct PresetCase {
  const char* name;
  Type type;
  // Runs while the object is still inactive, so its settings are in place before the first enable.
  std::function<void(PresetAnimations&, GameObject*)> configure;
  std::function<float(GameObject*)> read;
  float atQuarter;         // 0.25 s after the first enable
  // Equals atQuarter where disabling freezes the value. The child case differs: its 0.4 s delay
  // runs out 0.15 s after the disable and the child still appears.
  float afterDisable;      // 0.3 s after disabling
  // A loop covers a quarter of what is left from the stopped value to the target, not of the first
  // distance.
  float reenabledQuarter;  // 0.25 s after enabling again
};

float ScaleX(GameObject* o) { return o->localScale().x; }
float PositionX(GameObject* o) { return o->localPosition().x; }
float EulerZ(GameObject* o) { return o->localEulerAngles().z; }
float ColorR(GameObject* o) { return o->GetComponent<MeshRenderer>()->material.GetColor("_Color").r; }
// Turns visibility into 0 or 1 so that the table can compare it like the other numbers.
float ChildShown(GameObject* o) { return o->GetChild(0)->activeSelf() ? 1.0f : 0.0f; }

// With a linear ease over 1 s, a quarter second is exactly a quarter of the way, which keeps the
// expected values simple.
void Linear(PresetAnimations& p) {
  p.easeType = Ease::Linear;
  p.duration = 1;
}

class PresetTable : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetTable, PlaysOnEnableStopsOnDisableAndStartsAgainFromWhereItStopped) {
  const PresetCase& k = GetParam();
  GameRig rig;
  GameObject* o = rig.world->CreateObject("Animated");
  // Inactive until configured, so that the first enable plays the chosen preset.
  o->SetActive(false);
  auto* r = o->AddComponent<MeshRenderer>();
  // Starts black so that the colour case can watch red climb from 0.
  r->material.SetColor("_Color", {0, 0, 0, 1});
  GameObject* child = rig.world->CreateObject("Child", o);
  child->SetActive(false);
  auto* p = o->AddComponent<PresetAnimations>();
  p->animationType = k.type;
  p->childTransform = child;
  k.configure(*p, o);

  o->SetActive(true);
  rig.Run(0.25f);
  EXPECT_NEAR(k.read(o), k.atQuarter, 1e-3f) << "after enabling";
  p->SetEnabled(false);
  rig.Run(0.3f);
  EXPECT_NEAR(k.read(o), k.afterDisable, 1e-3f) << "after disabling";
  p->SetEnabled(true);
  rig.Run(0.25f);
  EXPECT_NEAR(k.read(o), k.reenabledQuarter, 1e-3f) << "after enabling again";
}

// (1 - cos 45°) / 2 = (1 - 0.707107) / 2.
const float kSine = 0.146447f;  // InOutSine at a quarter

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetTable,
    ::testing::Values(
        // Defaults: InOutSine, ping-pong, 1 s, towards (1, 1, 1).
        PresetCase{"ScaleLoop", Type::ScaleLoop,
                   [](PresetAnimations&, GameObject* o) {
                     // From 0.5 towards 1: 0.573 at the first quarter, then 0.427 is left and
                     // 0.146 of it is added, giving 0.636.
                     o->SetLocalScale({0.5f, 0.5f, 0.5f});
                   },
                   ScaleX, 0.5f + 0.5f * kSine, 0.5f + 0.5f * kSine,
                   0.5f + 0.5f * kSine + (0.5f - 0.5f * kSine) * kSine},
        PresetCase{"RotationLoop", Type::RotationLoop,
                   [](PresetAnimations& p, GameObject*) {
                     // Stops at 90 degrees; the second run covers a quarter of the remaining 270,
                     // ending at 157.5.
                     Linear(p);
                     p.loopType = LoopType::Restart;
                     p.targetRotation = {0, 0, 360};
                   },
                   EulerZ, 90, 90, 90 + 270 * 0.25f},
        PresetCase{"PositionLoop", Type::PositionLoop,
                   [](PresetAnimations& p, GameObject*) {
                     // Goes from 0 to 1 on the way to 4, then adds a quarter of the remaining 3,
                     // giving 1.75.
                     Linear(p);
                     p.targetPosition = {4, 0, 0};
                   },
                   PositionX, 1, 1, 1 + 3 * 0.25f},
        PresetCase{"ScaleOnceAtStartPopsFromNothingEachTime", Type::ScaleOnceAtStart,
                   [](PresetAnimations& p, GameObject*) {
                     // Unlike the loops, it goes back to zero on each enable, so both runs read a
                     // quarter of 2.
                     Linear(p);
                     p.targetScale = {2, 2, 2};
                   },
                   ScaleX, 0.5f, 0.5f, 0.5f},
        PresetCase{"ActivateChildAfterFewSecs", Type::ActivateChildAfterFewSecs,
                   [](PresetAnimations& p, GameObject*) { p.duration = 0.4f; }, ChildShown, 0, 1, 1},
        PresetCase{"ScaleRotationPositionLoop", Type::ScaleRotationPositionLoop,
                   [](PresetAnimations& p, GameObject*) {
                     // Only the position is read here; the combined loop's rotation and scale have
                     // a test of their own below.
                     Linear(p);
                     p.targetPosition = {4, 0, 0};
                     p.targetRotation = {0, 0, 360};
                   },
                   PositionX, 1, 1, 1 + 3 * 0.25f},
        PresetCase{"LoopingColor", Type::LoopingColor,
                   [](PresetAnimations& p, GameObject*) {
                     // Red stops at 0.25 and then gains a quarter of the remaining 0.75, giving
                     // 0.4375.
                     Linear(p);
                     p.targetColor = {1, 1, 1, 1};
                   },
                   ColorR, 0.25f, 0.25f, 0.25f + 0.75f * 0.25f},
        PresetCase{"None", Type::None, [](PresetAnimations&, GameObject*) {}, ScaleX, 1, 1, 1}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST(PresetAnimations, ADefaultScaleLoopPulsesForeverOneSecondEachWay) {
  GameRig rig;
  GameObject* o = rig.world->CreateObject("Pulse");
  o->SetActive(false);
  o->SetLocalScale({0.5f, 0.5f, 0.5f});
  o->AddComponent<PresetAnimations>()->animationType = Type::ScaleLoop;
  o->SetActive(true);
  auto inOutSine = [](float x) { return -(std::cos(kPi * x) - 1) / 2; };
  for (int step = 1; step <= 24; ++step) {  // three whole cycles, a quarter second at a time
    rig.Run(0.25f);
    // Folds the time into one 2 s cycle, out and back. Step 6 is 1.5 s, so forward is 0.5 and the
    // expected scale is 0.75.
    const float phase = std::fmod(0.25f * static_cast<float>(step), 2.0f);
    const float forward = phase <= 1 ? phase : 2 - phase;
    EXPECT_NEAR(o->localScale().y, 0.5f + 0.5f * inOutSine(forward), 1e-3f) << "at " << 0.25f * step << " s";
  }
}

TEST(PresetAnimations, ALinearRestartRotationTurnsAtASteadyRateOneTurnPerDuration) {
  GameRig rig;
  GameObject* o = rig.world->CreateObject("Wheel");
  o->SetActive(false);
  auto* p = o->AddComponent<PresetAnimations>();
  p->animationType = Type::RotationLoop;
  p->targetRotation = {0, 0, 360};
  p->easeType = Ease::Linear;
  p->loopType = LoopType::Restart;
  p->duration = 0.5f;
  o->SetActive(true);
  // Following a turned point avoids comparing angles that wrap at 360 degrees.
  const Vector3 tip{1, 0, 0};
  Vector3 previous = tip;
  for (int i = 1; i <= 30; ++i) {
    rig.Run(0.05f);  // a tenth of a turn: 36 degrees
    Vector3 now = o->localRotation() * tip;
    // The same dot product at each step means that neither the easing nor a restart, which comes
    // every tenth step, disturbs the rate.
    EXPECT_NEAR(Vector3::Dot(previous, now), std::cos(36.0f * kDeg2Rad), 1e-3f) << i;
    EXPECT_NEAR(now.z, 0.0f, 1e-5f);
    previous = now;
  }
}

TEST(PresetAnimations, TheCombinedLoopRestartsItsWorldRotationWhileTheScalePingPongs) {
  GameRig rig;
  GameObject* parent = rig.world->CreateObject("Parent");
  // Turns the parent so that the child's world angles differ from its local ones, which makes the
  // two distinguishable below.
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* o = rig.world->CreateObject("Sign", parent);
  o->SetActive(false);
  auto* p = o->AddComponent<PresetAnimations>();
  p->animationType = Type::ScaleRotationPositionLoop;
  p->easeType = Ease::Linear;
  // Ping-pong is asked for, yet only the scale follows it; the rotation is expected to restart.
  p->loopType = LoopType::Yoyo;
  p->targetScale = {3, 3, 3};
  p->targetRotation = {0, 0, 90};
  o->SetActive(true);
  rig.Run(1.25f);
  EXPECT_NEAR(o->localScale().x, 2.5f, 1e-3f);  // on its way back: three quarters up
  // The world angles, from (0, 90, 0) towards (0, 0, 90) literally, a quarter into the restarted loop.
  Vector3 e = o->eulerAngles();
  EXPECT_NEAR(std::fmod(e.x + 360, 360), 0, 0.05f);
  // A quarter of the way from 90 to 0 is 67.5, while z has gone from 0 to 22.5.
  EXPECT_NEAR(e.y, 67.5f, 0.05f);
  EXPECT_NEAR(e.z, 22.5f, 0.05f);
}

TEST(PresetAnimations, RemovingAColourLoopStopsItsMaterialTweensButNoOtherPresetTouchesThem) {
  GameRig rig;
  GameObject* o = rig.world->CreateObject("Lamp");
  auto* r = o->AddComponent<MeshRenderer>();
  r->material.SetColor("_Color", {0, 0, 0, 1});
  auto* spin = o->AddComponent<PresetAnimations>();  // a scale loop on the same object
  spin->animationType = Type::ScaleLoop;
  // The object was already active when the component was added, so it is switched off and on to
  // start with the type just set.
  spin->SetEnabled(false);
  spin->SetEnabled(true);
  // Someone else's fade of the same material, which the scale loop must leave alone.
  Tweens::MaterialColor(&r->material, "_Color", {1, 1, 1, 1}, 1, r).SetEase(Ease::Linear);
  rig.Run(0.25f);
  rig.world->Destroy(spin);
  rig.Run(0.25f);
  // Half of the one-second fade has run. Had removing the scale loop stopped it, red would have
  // stayed at 0.25.
  EXPECT_NEAR(r->material.GetColor("_Color").r, 0.5f, 1e-3f) << "the fade still runs";

  auto* glow = o->AddComponent<PresetAnimations>();
  glow->animationType = Type::LoopingColor;
  glow->easeType = Ease::Linear;
  glow->SetEnabled(false);
  glow->SetEnabled(true);
  rig.Run(0.25f);
  rig.world->Destroy(glow);
  rig.Frames(1);
  // Sampled about 0.75 s after the fade began, with a quarter second of it still due, so the
  // equality below also requires the fade to leave the colour alone.
  const Color stopped = r->material.GetColor("_Color");
  rig.Run(0.5f);
  EXPECT_EQ(r->material.GetColor("_Color"), stopped);
}

}  // namespace
}  // namespace cc::test
