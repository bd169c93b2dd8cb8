// The physics world: which pairs report and when, bodies under impulses, torques and gravity, ray casts
// and the layer matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "physics/Collision.h"
#include "physics/PhysicsWorld.h"

namespace cc {
namespace {

ColliderDef Sphere(float radius, bool trigger = false, int layer = 0) {
  ColliderDef d;
  d.radius = radius;
  d.isTrigger = trigger;
  d.layer = layer;
  return d;
}

ColliderDef Box(Vector3 half, bool trigger = false, int layer = 0) {
  ColliderDef d;
  d.shape = ColliderShape::Box;
  d.halfExtents = half;
  d.isTrigger = trigger;
  d.layer = layer;
  return d;
}

Pose At(float x, float y = 0, float z = 0) { return {{x, y, z}, {}, Vector3::One()}; }

constexpr BodyDef kKinematic{.mass = 1, .useGravity = false, .isKinematic = true};

// The pairs of one step's trigger events, as handles.
std::vector<std::pair<ColliderId, ColliderId>> Triggers(const StepEvents& ev) {
  std::vector<std::pair<ColliderId, ColliderId>> out;
  for (const TriggerEvent& e : ev.triggers) out.emplace_back(e.a, e.b);
  return out;
}

using IdPairs = std::vector<std::pair<ColliderId, ColliderId>>;

// ---- Which pairs report ----------------------------------------------------------------------------

enum class Carrier { None, Kinematic, Dynamic };
enum class Expect { Nothing, Trigger, Contact };

struct PairRuleCase {
  std::string name;
  Carrier aBody;
  bool aTrigger;
  Carrier bBody;
  bool bTrigger;
  Expect expect;
};

const PairRuleCase kPairRules[] = {
    {"StaticTriggerVsStaticTrigger", Carrier::None, true, Carrier::None, true, Expect::Nothing},
    {"StaticTriggerVsStaticSolid", Carrier::None, true, Carrier::None, false, Expect::Nothing},
    {"StaticSolidVsStaticSolid", Carrier::None, false, Carrier::None, false, Expect::Nothing},
    {"KinematicTriggerVsStaticTrigger", Carrier::Kinematic, true, Carrier::None, true, Expect::Trigger},
    {"KinematicTriggerVsStaticSolid", Carrier::Kinematic, true, Carrier::None, false, Expect::Trigger},
    {"KinematicSolidVsStaticTrigger", Carrier::Kinematic, false, Carrier::None, true, Expect::Trigger},
    {"KinematicTriggerVsKinematicTrigger", Carrier::Kinematic, true, Carrier::Kinematic, true,
     Expect::Trigger},
    {"KinematicSolidVsKinematicSolid", Carrier::Kinematic, false, Carrier::Kinematic, false, Expect::Contact},
    {"KinematicSolidVsStaticSolid", Carrier::Kinematic, false, Carrier::None, false, Expect::Contact},
    {"DynamicSolidVsStaticSolid", Carrier::Dynamic, false, Carrier::None, false, Expect::Contact},
    {"DynamicTriggerVsKinematicSolid", Carrier::Dynamic, true, Carrier::Kinematic, false, Expect::Trigger},
};

void PrintTo(const PairRuleCase& c, std::ostream* os) { *os << c.name; }

class PairRules : public testing::TestWithParam<PairRuleCase> {};

TEST_P(PairRules, ReportsTheRightKindOfEnter) {
  const PairRuleCase& c = GetParam();
  PhysicsWorld world;
  ColliderId a = world.AddCollider(Sphere(1, c.aTrigger), At(0));
  ColliderId b = world.AddCollider(Sphere(1, c.bTrigger), At(1));
  auto attach = [&](ColliderId id, Carrier carrier) {
    if (carrier != Carrier::None)
      world.AddBody(id, {.mass = 1, .useGravity = false, .isKinematic = carrier == Carrier::Kinematic});
  };
  attach(a, c.aBody);
  attach(b, c.bBody);
  const StepEvents& ev = world.Step();
  EXPECT_EQ(ev.triggers.size(), c.expect == Expect::Trigger ? 1u : 0u);
  EXPECT_EQ(ev.contacts.size(), c.expect == Expect::Contact ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Bodies, PairRules, testing::ValuesIn(kPairRules),
                         [](const auto& info) { return info.param.name; });

// ---- Enter timing ----------------------------------------------------------------------------------

// A probe dragged across a row of cell centres, one pose per step, meets each centre exactly once, at
// the first step in which they overlap, as one event naming both.
TEST(PhysicsWorldEvents, ProbeSweptAcrossRowEntersEachCentreOnceAtFirstOverlap) {
  PhysicsWorld world;
  std::vector<ColliderId> centres;
  for (int i = 0; i < 5; ++i) centres.push_back(world.AddCollider(Sphere(0.5f, true), At(3.0f * i)));
  ColliderId probe = world.AddCollider(Sphere(0.5f, true), At(-2));
  world.AddBody(probe, kKinematic);

  // Probe at x = -2 + 0.25 k; it reaches centre i (at 3i) once x >= 3i - 1, at step k = 4 (3i + 1).
  const int kFirstStep[] = {4, 16, 28, 40, 52};
  std::vector<std::pair<int, ColliderId>> met;
  for (int k = 0; k <= 64; ++k) {
    world.SetPose(probe, At(-2 + 0.25f * k));
    for (const TriggerEvent& e : world.Step().triggers) {
      ASSERT_EQ(e.b, probe);  // the centres are older
      met.emplace_back(k, e.a);
    }
  }
  ASSERT_EQ(met.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(met[i].first, kFirstStep[i]) << "centre " << i;
    EXPECT_EQ(met[i].second, centres[i]) << "centre " << i;
  }
}

TEST(PhysicsWorldEvents, PairOverlappingAtCreationEntersAtFirstStepOnly) {
  PhysicsWorld world;
  ColliderId centre = world.AddCollider(Sphere(1, true), At(0));
  ColliderId probe = world.AddCollider(Sphere(1, true), At(0.5f));
  world.AddBody(probe, kKinematic);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{centre, probe}}));
  EXPECT_TRUE(world.Step().triggers.empty());

  // Created between steps, already overlapping: enters at the next step.
  ColliderId late = world.AddCollider(Sphere(1, true), At(-0.5f));
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{probe, late}}));
  EXPECT_TRUE(world.Step().triggers.empty());
}

TEST(PhysicsWorldEvents, SeparatedPairEntersAgain) {
  PhysicsWorld world;
  ColliderId centre = world.AddCollider(Sphere(1, true), At(0));
  ColliderId probe = world.AddCollider(Sphere(1, true), At(1));
  world.AddBody(probe, kKinematic);
  EXPECT_EQ(world.Step().triggers.size(), 1u);
  world.SetPose(probe, At(5));
  EXPECT_TRUE(world.Step().triggers.empty());
  world.SetPose(probe, At(1.5f));
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{centre, probe}}));
}

TEST(PhysicsWorldEvents, RemovingOrDisablingSendsNothingAndReenablingEntersAgain) {
  PhysicsWorld world;
  ColliderId centre = world.AddCollider(Sphere(1, true), At(0));
  ColliderId other = world.AddCollider(Sphere(1, true), At(0.2f));
  ColliderId probe = world.AddCollider(Sphere(1, true), At(0.5f));
  world.AddBody(probe, kKinematic);
  EXPECT_EQ(world.Step().triggers.size(), 2u);

  world.RemoveCollider(other);
  world.SetEnabled(centre, false);
  const StepEvents& ev = world.Step();
  EXPECT_TRUE(ev.triggers.empty());
  EXPECT_TRUE(ev.contacts.empty());
  EXPECT_FALSE(world.IsValid(other));

  world.SetEnabled(centre, true);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{centre, probe}}));

  // Off and on again between two steps counts as a fresh start too.
  world.SetEnabled(centre, false);
  world.SetEnabled(centre, true);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{centre, probe}}));
}

TEST(PhysicsWorldEvents, ReusedSlotGetsAFreshHandleAndItsOwnEnter) {
  PhysicsWorld world;
  ColliderId probe = world.AddCollider(Sphere(1, true), At(0));
  world.AddBody(probe, kKinematic);
  ColliderId first = world.AddCollider(Sphere(1, true), At(0.5f));
  EXPECT_EQ(world.Step().triggers.size(), 1u);
  world.RemoveCollider(first);
  ColliderId second = world.AddCollider(Sphere(1, true), At(0.5f));
  EXPECT_NE(first, second);
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{probe, second}}));
}

TEST(PhysicsWorldEvents, BodyAddedOrRemovedWhileOverlappingRestartsThePair) {
  PhysicsWorld world;
  ColliderId link = world.AddCollider(Sphere(1, true), At(0));
  ColliderId other = world.AddCollider(Sphere(1, true), At(1));
  EXPECT_TRUE(world.Step().triggers.empty());  // no body yet
  world.AddBody(other, kKinematic);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{link, other}}));
  world.RemoveBody(other);
  EXPECT_TRUE(world.Step().triggers.empty());
  EXPECT_FALSE(world.HasBody(other));
  world.AddBody(other, kKinematic);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{link, other}}));
}

// Several pairs starting in one step come out by creation order: older collider first within a pair,
// pairs by their older member, then by their younger one.
TEST(PhysicsWorldEvents, SimultaneousEntersComeOutInCreationOrder) {
  PhysicsWorld world;
  ColliderId a = world.AddCollider(Sphere(1, true), At(0));
  ColliderId b = world.AddCollider(Sphere(1, true), At(10));
  ColliderId c = world.AddCollider(Sphere(1, true), At(11));
  ColliderId d = world.AddCollider(Sphere(1, true), At(0.5f));
  ColliderId e = world.AddCollider(Sphere(1, true), At(12));
  for (ColliderId id : {e, d, c}) world.AddBody(id, kKinematic);
  // Overlapping: (a, d), (b, c), (c, e); b and e are 2 apart and just touch.
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{a, d}, {b, c}, {b, e}, {c, e}}));
}

// Cars moved by tweens: the moving car touches the resting one once, with the contact point on the
// touching faces, and keeps touching without further events.
TEST(PhysicsWorldEvents, KinematicCarsReportFirstContactOnce) {
  PhysicsWorld world;
  ColliderDef car = Box({1, 0.5f, 2});
  ColliderId resting = world.AddCollider(car, At(0, 0, 0));
  ColliderId moving = world.AddCollider(car, At(4, 0, 0));
  world.AddBody(resting, kKinematic);
  world.AddBody(moving, kKinematic);
  std::vector<ContactEvent> contacts;
  for (int k = 0; k <= 10; ++k) {
    world.SetPose(moving, At(4 - 0.25f * k, 0, 0.5f));
    for (const ContactEvent& e : world.Step().contacts) contacts.push_back(e);
  }
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].a, resting);
  EXPECT_EQ(contacts[0].b, moving);
  // First touch at x = 2 (step 8): faces meet at x = 1; the shared patch spans z from -1.5 to 2.
  EXPECT_NEAR(contacts[0].point.x, 1.0f, 1e-3f);
  EXPECT_NEAR(contacts[0].point.z, 0.25f, 1e-3f);
  EXPECT_NEAR(contacts[0].normal.x, 1.0f, 1e-3f);
}

// ---- Layers ----------------------------------------------------------------------------------------

TEST(PhysicsWorldLayers, MatrixIsSymmetricAndGatesPairs) {
  PhysicsWorld world;
  EXPECT_TRUE(world.LayersCollide(3, 4));
  world.SetLayerCollision(3, 4, false);
  EXPECT_FALSE(world.LayersCollide(4, 3));
  EXPECT_TRUE(world.LayersCollide(3, 3));

  ColliderId a = world.AddCollider(Sphere(1, true, 3), At(0));
  ColliderId b = world.AddCollider(Sphere(1, false, 4), At(1));
  ColliderId c = world.AddCollider(Sphere(1, false, 5), At(-1));
  world.AddBody(b, kKinematic);
  world.AddBody(c, kKinematic);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{a, c}}));

  world.SetLayerCollision(4, 3, true);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{a, b}}));

  // Moving b to a layer that ignores a drops the pair silently; coming back enters again.
  world.SetLayerCollision(6, 3, false);
  world.SetLayer(b, 6);
  EXPECT_TRUE(world.Step().triggers.empty());
  world.SetLayer(b, 4);
  EXPECT_EQ(Triggers(world.Step()), (IdPairs{{a, b}}));
}

// ---- Bodies ----------------------------------------------------------------------------------------

TEST(PhysicsWorldBodies, ImpulseChangesVelocityByImpulseOverMassAtNextStepOnce) {
  PhysicsWorld world;
  ColliderId coin = world.AddCollider(Sphere(0.5f), At(0));
  world.AddBody(coin, {.mass = 2, .useGravity = false});
  world.AddImpulse(coin, {0, 4, 2});
  EXPECT_EQ(world.Velocity(coin), Vector3::Zero());
  world.Step();
  EXPECT_NEAR(world.Velocity(coin).y, 2.0f, 1e-6f);
  EXPECT_NEAR(world.Velocity(coin).z, 1.0f, 1e-6f);
  EXPECT_NEAR(world.GetPose(coin).position.y, 0.04f, 1e-6f);
  world.Step();
  EXPECT_NEAR(world.Velocity(coin).y, 2.0f, 1e-6f);
  EXPECT_NEAR(world.GetPose(coin).position.y, 0.08f, 1e-6f);
}

// A torque acts for one step through the inertia of the turned box: about world z, a box turned 90°
// about y resists with its own x moment.
TEST(PhysicsWorldBodies, TorqueUsesWorldInertiaOfTheTurnedShapeForOneStep) {
  PhysicsWorld world;
  Pose turned{{0, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::One()};
  ColliderId box = world.AddCollider(Box({1, 0.5f, 0.25f}), turned);
  world.AddBody(box, {.mass = 3, .useGravity = false});
  world.AddTorque(box, {0, 0, 2});
  world.Step();
  float ix = 3.0f / 3.0f * (0.5f * 0.5f + 0.25f * 0.25f);
  float expected = 2.0f / ix * kFixedDeltaTime;
  Vector3 w = world.AngularVelocity(box);
  EXPECT_NEAR(w.z, expected, 1e-5f);
  EXPECT_NEAR(w.x, 0, 1e-5f);
  EXPECT_NEAR(w.y, 0, 1e-5f);
  // The box has turned by |w| dt about z since; further steps keep spinning without more torque.
  world.Step();
  EXPECT_NEAR(world.AngularVelocity(box).z, expected, 1e-5f);
  Quaternion spun = world.GetPose(box).rotation * turned.rotation.Inverse();
  EXPECT_NEAR(2 * std::asin(spun.z), 2 * expected * kFixedDeltaTime, 1e-6f);
  EXPECT_NEAR(spun.x, 0, 1e-6f);
  EXPECT_NEAR(spun.y, 0, 1e-6f);
}

TEST(PhysicsWorldBodies, AngularSpeedIsCapped) {
  PhysicsWorld world;
  ColliderId coin = world.AddCollider(Sphere(0.5f), At(0));
  world.AddBody(coin, {.mass = 1, .useGravity = false});
  world.AddTorque(coin, {1000, 1000, 0});
  world.Step();
  EXPECT_NEAR(world.AngularVelocity(coin).Magnitude(), kMaxAngularSpeed, 1e-3f);
  EXPECT_NEAR(world.AngularVelocity(coin).x, world.AngularVelocity(coin).y, 1e-4f);
}

TEST(PhysicsWorldBodies, GravityAcceleratesDynamicBodiesOnly) {
  PhysicsWorld world;
  ColliderId falling = world.AddCollider(Sphere(0.5f), At(0, 10));
  ColliderId floating = world.AddCollider(Sphere(0.5f), At(5, 10));
  ColliderId carried = world.AddCollider(Sphere(0.5f), At(10, 10));
  world.AddBody(falling);
  world.AddBody(floating, {.mass = 1, .useGravity = false});
  world.AddBody(carried, {.mass = 1, .useGravity = true, .isKinematic = true});
  const int n = 25;
  for (int k = 0; k < n; ++k) world.Step();
  // Velocity first, then position, every step.
  EXPECT_NEAR(world.Velocity(falling).y, kGravity.y * kFixedDeltaTime * n, 1e-4f);
  EXPECT_NEAR(world.GetPose(falling).position.y,
              10 + kGravity.y * kFixedDeltaTime * kFixedDeltaTime * n * (n + 1) / 2, 1e-4f);
  EXPECT_EQ(world.GetPose(floating).position.y, 10.0f);
  EXPECT_EQ(world.GetPose(carried).position.y, 10.0f);
  const StepEvents& ev = world.Step();
  EXPECT_EQ(ev.moved, (std::vector<ColliderId>{falling, floating}));
}

// A body turns about its shape's centre: with the centre offset from the owner, the owner orbits it.
TEST(PhysicsWorldBodies, SpinIsAboutTheShapeCentre) {
  PhysicsWorld world;
  ColliderDef def = Sphere(0.5f);
  def.center = {1, 0, 0};
  ColliderId id = world.AddCollider(def, At(0));
  world.AddBody(id, {.mass = 1, .useGravity = false});
  world.SetAngularVelocity(id, {0, kPi / 2, 0});  // a quarter turn per second
  for (int k = 0; k < 50; ++k) world.Step();
  const Pose& p = world.GetPose(id);
  Vector3 centre = p.position + p.rotation * def.center;
  EXPECT_NEAR(centre.x, 1, 1e-3f);
  EXPECT_NEAR(centre.z, 0, 1e-3f);
  // A quarter turn about y moves the owner from the centre's -x side to its +z side.
  EXPECT_NEAR(p.position.x, 1, 1e-2f);
  EXPECT_NEAR(p.position.z, 1, 1e-2f);
}

// A dropped coin lands on the board and stays on it, with one contact.
TEST(PhysicsWorldBodies, FallingBodyComesToRestOnASolid) {
  PhysicsWorld world;
  ColliderId floor = world.AddCollider(Box({10, 0.5f, 10}), At(0, -0.5f));
  ColliderId coin = world.AddCollider(Sphere(0.25f), At(0, 2));
  world.AddBody(coin);
  int contacts = 0;
  for (int k = 0; k < 100; ++k) {
    for (const ContactEvent& e : world.Step().contacts) {
      ++contacts;
      EXPECT_EQ(e.a, floor);
      EXPECT_NEAR(e.point.y, 0, 0.2f);
    }
  }
  EXPECT_EQ(contacts, 1);
  EXPECT_NEAR(world.GetPose(coin).position.y, 0.25f, 1e-3f);
  EXPECT_NEAR(world.Velocity(coin).y, 0, 0.2f);
}

TEST(PhysicsWorldBodies, RemovedBodyLeavesAStaticCollider) {
  PhysicsWorld world;
  ColliderId centre = world.AddCollider(Sphere(1, true), At(0));
  ColliderId coin = world.AddCollider(Sphere(1), At(0, 5));
  world.AddBody(coin);
  for (int k = 0; k < 10; ++k) world.Step();
  world.RemoveBody(coin);
  float y = world.GetPose(coin).position.y;
  world.Step();
  EXPECT_EQ(world.GetPose(coin).position.y, y);
  world.SetPose(coin, At(0.5f));  // on the centre, but two statics never report
  EXPECT_TRUE(world.Step().triggers.empty());
  EXPECT_TRUE(world.IsValid(centre));
}

// ---- Ray casts -------------------------------------------------------------------------------------

struct RayScene {
  PhysicsWorld world;
  ColliderId plane, lowCar, highCar;
  RayScene() {
    // An input plane (no thickness) above two overlapping press targets, on their own layers.
    plane = world.AddCollider(Box({50, 0, 50}, true, 8), At(0, 3, 0));
    lowCar = world.AddCollider(Box({1, 0.5f, 1}, true, 6), At(0, 0.5f, 0));
    highCar = world.AddCollider(Box({1, 0.5f, 1}, false, 7), At(0.5f, 1.0f, 0));
  }
};

constexpr uint32_t Bit(int layer) { return 1u << layer; }

TEST(PhysicsWorldRaycast, NearestHitOfOverlappingTargets) {
  RayScene s;
  auto hit = s.world.Raycast({0.2f, 10, 0}, {0, -2, 0}, Bit(6) | Bit(7));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, s.highCar);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-5f);
  EXPECT_NEAR(hit->point.y, 1.5f, 1e-5f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
}

TEST(PhysicsWorldRaycast, MaskExcludesLayers) {
  RayScene s;
  auto hit = s.world.Raycast({0.2f, 10, 0}, {0, -1, 0}, Bit(6));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, s.lowCar);  // a trigger: press targets may be triggers
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-5f);
  EXPECT_FALSE(s.world.Raycast({0.2f, 10, 0}, {0, -1, 0}, Bit(5)).has_value());
}

TEST(PhysicsWorldRaycast, SlantedRayMeetsThinPlaneAtItsPoint) {
  RayScene s;
  Vector3 origin{0, 13, -10};
  auto hit = s.world.Raycast(origin, {0, -1, 1}, Bit(8));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, s.plane);
  EXPECT_NEAR(hit->point.y, 3, 1e-4f);
  EXPECT_NEAR(hit->point.z, 0, 1e-4f);
  EXPECT_NEAR(hit->distance, 10 * std::sqrt(2.0f), 1e-4f);
}

TEST(PhysicsWorldRaycast, MissesAndSkips) {
  RayScene s;
  EXPECT_FALSE(s.world.Raycast({5, 10, 0}, {0, -1, 0}, Bit(6) | Bit(7))) << "beside the targets";
  EXPECT_FALSE(s.world.Raycast({0, 10, 0}, {0, 1, 0}, kAllLayers)) << "pointing away";
  EXPECT_FALSE(s.world.Raycast({0, 10, 0}, {0, 0, 0}, kAllLayers)) << "no direction";
  // Starting inside the high car, the ray finds the low one below.
  auto inside = s.world.Raycast({0.2f, 1.2f, 0}, {0, -1, 0}, Bit(6) | Bit(7));
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->collider, s.lowCar);
  s.world.SetEnabled(s.highCar, false);
  EXPECT_EQ(s.world.Raycast({0.2f, 10, 0}, {0, -1, 0}, Bit(7)), std::nullopt) << "disabled";
}

TEST(PhysicsWorldRaycast, SeesPosesSetSinceTheLastStepAndTurnedShapes) {
  PhysicsWorld world;
  ColliderId box = world.AddCollider(Box({1, 1, 1}), At(0));
  ColliderId ball = world.AddCollider(Sphere(1), At(0, 0, 10));
  world.Step();
  world.SetPose(box, {{0, 0, 0}, Quaternion::Euler(0, 45, 0), Vector3::One()});
  auto hit = world.Raycast({10, 0, 0}, {-1, 0, 0}, kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box);
  EXPECT_NEAR(hit->point.x, std::sqrt(2.0f), 1e-4f);
  world.SetPose(ball, At(0, 0, 5));
  auto ballHit = world.Raycast({0, 0, 10}, {0, 0, -1}, kAllLayers);
  ASSERT_TRUE(ballHit.has_value());
  EXPECT_EQ(ballHit->collider, ball);
  EXPECT_NEAR(ballHit->distance, 4, 1e-5f);
}

}  // namespace
}  // namespace cc

namespace cc {
namespace {

// A probe at rest keeps what it found among the statics; every change on the statics' side must still
// be seen while it stands still.
struct StillProbeCase {
  const char* name;
  void (*change)(PhysicsWorld& w, ColliderId centre);  // two steps after the first enter
  void (*undo)(PhysicsWorld& w, ColliderId centre);
  bool entersOnChange;  // the pair still meets after the change, and enters anew (it changed kind)
};

const StillProbeCase kStillProbe[] = {
    {"StaticMovesAway", [](PhysicsWorld& w, ColliderId c) { w.SetPose(c, At(10)); },
     [](PhysicsWorld& w, ColliderId c) { w.SetPose(c, At(0.5f)); }, false},
    {"LayersStopColliding", [](PhysicsWorld& w, ColliderId) { w.SetLayerCollision(0, 3, false); },
     [](PhysicsWorld& w, ColliderId) { w.SetLayerCollision(0, 3, true); }, false},
    {"StaticChangesLayer", [](PhysicsWorld& w, ColliderId c) { w.SetLayer(c, 4); },
     [](PhysicsWorld& w, ColliderId c) { w.SetLayer(c, 3); }, false},
    {"StaticDisabled", [](PhysicsWorld& w, ColliderId c) { w.SetEnabled(c, false); },
     [](PhysicsWorld& w, ColliderId c) { w.SetEnabled(c, true); }, false},
    {"StaticTurnsSolid", [](PhysicsWorld& w, ColliderId c) { w.SetTrigger(c, false); },
     [](PhysicsWorld& w, ColliderId c) { w.SetTrigger(c, true); }, true},
};

void PrintTo(const StillProbeCase& c, std::ostream* os) { *os << c.name; }

class StillProbe : public ::testing::TestWithParam<StillProbeCase> {};

TEST_P(StillProbe, SeesEveryChangeOfTheStatics) {
  const StillProbeCase& k = GetParam();
  PhysicsWorld w;
  w.SetLayerCollision(0, 4, false);
  ColliderId probe = w.AddCollider(Sphere(0.5f, true, 0), At(0));
  w.AddBody(probe, kKinematic);
  ColliderId centre = w.AddCollider(Sphere(0.5f, true, 3), At(0.5f));
  w.AddCollider(Sphere(0.5f, true, 3), At(5));  // another static, never touched
  EXPECT_EQ(Triggers(w.Step()), (IdPairs{{probe, centre}}));
  EXPECT_TRUE(w.Step().triggers.empty());
  k.change(w, centre);
  const IdPairs entered = k.entersOnChange ? IdPairs{{probe, centre}} : IdPairs{};
  EXPECT_EQ(Triggers(w.Step()), entered);
  EXPECT_TRUE(w.Step().triggers.empty());
  // Back as it was: the pair enters again.
  k.undo(w, centre);
  EXPECT_EQ(Triggers(w.Step()), (IdPairs{{probe, centre}}));
  EXPECT_TRUE(w.Step().triggers.empty());
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, StillProbe, ::testing::ValuesIn(kStillProbe),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cc

namespace cc {
namespace {

// The broadphase (bodies swept layer by layer, statics in a grid, a still body's cached finds) must
// report exactly what testing every pair would: a crowd of spheres and boxes of mixed sizes on a few
// layers, some layer pairs switched off, half of them bodies; then the bodies move, some stay, and only
// the pairs that start overlapping enter.
struct Crowd {
  struct Member {
    ColliderId id;
    ColliderDef def;
    Vector3 position;
    bool body = false;
  };
  PhysicsWorld world;
  std::vector<Member> members;  // in creation order
  std::mt19937 rng;

  explicit Crowd(unsigned seed) : rng(seed) {
    std::uniform_real_distribution<float> coord(-20, 20), size(0.3f, 3.0f);
    std::uniform_int_distribution<int> layer(0, 3), coin(0, 1);
    world.SetLayerCollision(0, 1, false);
    world.SetLayerCollision(2, 2, false);
    world.SetLayerCollision(1, 3, false);
    for (int i = 0; i < 150; ++i) {
      ColliderDef d;
      if (coin(rng)) {
        d.shape = ColliderShape::Box;
        d.halfExtents = {size(rng), size(rng), size(rng)};
      } else {
        d.radius = size(rng);
      }
      if (i == 7) d.halfExtents = {60, 0.2f, 60}, d.shape = ColliderShape::Box;  // too big for the grid
      d.isTrigger = coin(rng);
      d.layer = layer(rng);
      Vector3 p{coord(rng), coord(rng) * 0.1f, coord(rng)};
      Member m{world.AddCollider(d, At(p.x, p.y, p.z)), d, p};
      m.body = i % 2 == 1;
      if (m.body) world.AddBody(m.id, kKinematic);
      members.push_back(m);
    }
  }

  // Every pair that should report, older member first, by creation order: triggers and contacts apart.
  std::pair<IdPairs, IdPairs> Expected() const {
    IdPairs triggers, contacts;
    for (size_t i = 0; i < members.size(); ++i)
      for (size_t j = i + 1; j < members.size(); ++j) {
        const Member &a = members[i], &b = members[j];
        if (!(a.body || b.body) || !world.LayersCollide(a.def.layer, b.def.layer)) continue;
        bool trigger = a.def.isTrigger || b.def.isTrigger;
        if (!Meet(a, b, trigger)) continue;
        (trigger ? triggers : contacts).emplace_back(a.id, b.id);
      }
    return {triggers, contacts};
  }

  static bool Meet(const Member& a, const Member& b, bool trigger) {
    auto sphere = [](const Member& m) { return SphereShape{m.position, m.def.radius}; };
    auto box = [](const Member& m) {
      BoxShape s;
      s.center = m.position;
      s.halfExtents = m.def.halfExtents;
      return s;
    };
    bool sa = a.def.shape == ColliderShape::Sphere, sb = b.def.shape == ColliderShape::Sphere;
    if (sa && sb) return Collide(sphere(a), sphere(b)).has_value();
    if (sa) return Collide(sphere(a), box(b)).has_value();
    if (sb) return Collide(box(a), sphere(b)).has_value();
    return trigger ? Overlap(box(a), box(b)) : Collide(box(a), box(b)).has_value();
  }

  void MoveSomeBodies() {
    std::uniform_real_distribution<float> step(-2, 2);
    std::uniform_int_distribution<int> coin(0, 2);
    for (Member& m : members) {
      if (!m.body || coin(rng) == 0) continue;
      m.position += Vector3{step(rng), 0, step(rng)};
      world.SetPose(m.id, At(m.position.x, m.position.y, m.position.z));
    }
  }
};

IdPairs ContactPairs(const StepEvents& ev) {
  IdPairs out;
  for (const ContactEvent& e : ev.contacts) out.emplace_back(e.a, e.b);
  return out;
}

IdPairs Minus(const IdPairs& now, const IdPairs& before) {
  IdPairs out;
  for (const auto& p : now)
    if (std::find(before.begin(), before.end(), p) == before.end()) out.push_back(p);
  return out;
}

class CrowdSeed : public ::testing::TestWithParam<unsigned> {};

TEST_P(CrowdSeed, BroadphaseFindsWhatEveryPairTestFinds) {
  Crowd crowd(GetParam());
  auto [triggers, contacts] = crowd.Expected();
  ASSERT_FALSE(triggers.empty());
  ASSERT_FALSE(contacts.empty());
  const StepEvents& first = crowd.world.Step();
  EXPECT_EQ(Triggers(first), triggers);
  EXPECT_EQ(ContactPairs(first), contacts);
  for (int round = 0; round < 12; ++round) {
    crowd.MoveSomeBodies();
    auto [nextTriggers, nextContacts] = crowd.Expected();
    const StepEvents& ev = crowd.world.Step();
    EXPECT_EQ(Triggers(ev), Minus(nextTriggers, triggers)) << "round " << round;
    EXPECT_EQ(ContactPairs(ev), Minus(nextContacts, contacts)) << "round " << round;
    triggers = nextTriggers;
    contacts = nextContacts;
  }
}

INSTANTIATE_TEST_SUITE_P(PhysicsWorld, CrowdSeed, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace cc
