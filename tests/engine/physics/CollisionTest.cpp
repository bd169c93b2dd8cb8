// Shape overlap and contact points, checked through the world so that owner poses (rotation, lossy
// scale, centre offsets) are part of every case.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "physics/Collision.h"
#include "physics/PhysicsWorld.h"

namespace cc {
namespace {

// Also how far the corner of a box with half size 1 reaches along x when turned by 45 degrees.
// Like kTilt, it must stay above the tables that use it, since constants in one file are set up in
// the order they are written.
const float kRoot2 = std::sqrt(2.0f);

ColliderDef Sphere(float radius, Vector3 center = {}) {
  ColliderDef d;
  d.shape = ColliderShape::Sphere;
  d.radius = radius;
  d.center = center;
  return d;
}

ColliderDef Box(Vector3 half, Vector3 center = {}) {
  ColliderDef d;
  d.shape = ColliderShape::Box;
  d.halfExtents = half;
  d.center = center;
  return d;
}

Pose At(Vector3 p, Quaternion r = {}, Vector3 scale = Vector3::One()) { return {p, r, scale}; }

// The same pose seen in a frame turned by an odd rotation: shapes keep their relation, but their
// bounding boxes grow and overlap, so only the exact test can tell them apart.
const Quaternion kTilt = Quaternion::Euler(30, 20, 10);
// Turning both position and rotation from the left moves the pose rigidly as seen from the world;
// the scale stays, as it acts along the owner's own axes.
Pose Tilted(Pose p) { return {kTilt * p.position, kTilt * p.rotation, p.scale}; }

struct OverlapCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  ColliderDef a;
  Pose pa;
  ColliderDef b;
  Pose pb;
  bool overlap;
};

// The limits can be recomputed by hand. A turned box corner reaches 1.414, so a sphere of radius
// 0.5 meets it up to 1.914, which 1.9 and 1.95 bracket. Touching counts as overlap, as with
// spheres of radius 1 at distance 2. A scaled sphere takes its largest axis: 0.5 * 2 + 1 covers
// 1.99. The crossed edges meet at 2 * 1.414; just beyond that no face direction separates the
// boxes, only the one square to both edges.
const OverlapCase kOverlapCases[] = {
    {"SpheresApart", Sphere(1), At({0, 0, 0}), Sphere(1), At({2.01f, 0, 0}), false},
    {"SpheresTouching", Sphere(1), At({0, 0, 0}), Sphere(1), At({2, 0, 0}), true},
    {"SphereRadiusScaledByLargestAxis", Sphere(0.5f), At({0, 0, 0}, {}, {2, 1, 1}), Sphere(1),
     At({1.99f, 0, 0}), true},
    {"SphereCentreOffsetTurnsWithOwner", Sphere(0.5f, {1, 0, 0}), At({0, 0, 0}, Quaternion::Euler(0, 180, 0)),
     Sphere(0.5f), At({-2, 0, 0}), true},
    {"SphereCentreOffsetUnturned", Sphere(0.5f, {1, 0, 0}), At({0, 0, 0}), Sphere(0.5f), At({-2, 0, 0}),
     false},
    {"SphereTouchingBoxFace", Box({1, 1, 1}), At({0, 0, 0}), Sphere(0.5f), At({1.5f, 0, 0}), true},
    {"SphereClearOfBoxFace", Box({1, 1, 1}), At({0, 0, 0}), Sphere(0.5f), At({1.51f, 0, 0}), false},
    {"SphereReachesTurnedBoxCorner", Box({1, 1, 1}), At({0, 0, 0}, Quaternion::Euler(0, 45, 0)), Sphere(0.5f),
     At({1.9f, 0, 0}), true},
    {"SphereClearOfTurnedBoxCorner", Box({1, 1, 1}), At({0, 0, 0}, Quaternion::Euler(0, 45, 0)), Sphere(0.5f),
     At({1.95f, 0, 0}), false},
    {"SphereNearScaledBoxEnd", Box({0.5f, 0.5f, 0.5f}), At({0, 0, 0}, {}, {4, 1, 1}), Sphere(0.5f),
     At({2.4f, 0, 0}), true},
    {"SphereCentreInsideBox", Box({2, 2, 2}), At({0, 0, 0}), Sphere(0.1f), At({0.5f, -0.3f, 1}), true},
    {"BoxFacesTouching", Box({1, 1, 1}), At({0, 0, 0}), Box({1, 1, 1}), At({2, 0, 0}), true},
    {"BoxFacesApart", Box({1, 1, 1}), At({0, 0, 0}), Box({1, 1, 1}), At({2.01f, 0, 0}), false},
    {"TurnedBoxCornerIntoFace", Box({1, 1, 1}), At({0, 0, 0}), Box({1, 1, 1}),
     At({1 + kRoot2 - 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0)), true},
    {"TurnedBoxCornerShortOfFace", Box({1, 1, 1}), At({0, 0, 0}), Box({1, 1, 1}),
     At({1 + kRoot2 + 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0)), false},
    {"CrossedEdgesOverlapping", Box({1, 1, 1}), At({0, 0, 0}, Quaternion::Euler(0, 0, 45)), Box({1, 1, 1}),
     At({2 * kRoot2 - 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0)), true},
    {"CrossedEdgesApart", Box({1, 1, 1}), At({0, 0, 0}, Quaternion::Euler(0, 0, 45)), Box({1, 1, 1}),
     At({2 * kRoot2 + 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0)), false},
    {"TiltedCrossedEdgesOverlapping", Box({1, 1, 1}), Tilted(At({0, 0, 0}, Quaternion::Euler(0, 0, 45))),
     Box({1, 1, 1}), Tilted(At({2 * kRoot2 - 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0))), true},
    {"TiltedCrossedEdgesApart", Box({1, 1, 1}), Tilted(At({0, 0, 0}, Quaternion::Euler(0, 0, 45))),
     Box({1, 1, 1}), Tilted(At({2 * kRoot2 + 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0))), false},
    {"TiltedBoxFacesApart", Box({1, 1, 1}), Tilted(At({0, 0, 0})), Box({1, 1, 1}), Tilted(At({2.01f, 0, 0})),
     false},
    {"TiltedSphereClearOfBoxEdge", Box({1, 1, 1}), Tilted(At({0, 0, 0})), Sphere(0.5f),
     Tilted(At({1.4f, 1.4f, 0})), false},
    // The bounding boxes overlap; the shapes do not.
    {"DiagonalPlankBesideBox", Box({2, 0.5f, 0.2f}), At({0, 0, 0}, Quaternion::Euler(0, 45, 0)),
     Box({0.5f, 0.5f, 0.5f}), At({1.5f, 0, 1.5f}), false},
    {"DiagonalPlankBesideSphere", Box({2, 0.5f, 0.2f}), At({0, 0, 0}, Quaternion::Euler(0, 45, 0)),
     Sphere(0.5f), At({1.2f, 0, 1.2f}), false},
};

// Lets a failing test show the case's name instead of its raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapTable : public testing::TestWithParam<OverlapCase> {};

// Every case must agree as solid pair and as trigger pair, whichever collider is older (the older one is
// tested first, so both argument orders of the shape tests run).
TEST_P(OverlapTable, SolidAndTriggerPairsAgreeInBothOrders) {
  const OverlapCase& c = GetParam();
  for (bool trigger : {false, true})
    for (bool aFirst : {true, false}) {
      SCOPED_TRACE(std::string(trigger ? "trigger" : "solid") + (aFirst ? ", a first" : ", b first"));
      PhysicsWorld world;
      ColliderDef a = c.a;
      // Only a is switched: one trigger is enough to make the pair a trigger pair.
      a.isTrigger = trigger;
      ColliderId ia, ib;
      if (aFirst) {
        ia = world.AddCollider(a, c.pa);
        ib = world.AddCollider(c.b, c.pb);
      } else {
        ib = world.AddCollider(c.b, c.pb);
        ia = world.AddCollider(a, c.pa);
      }
      // Two colliders without a body report nothing, so one of them needs a body; a kinematic one
      // stays where its pose put it.
      world.AddBody(ia, {.isKinematic = true});
      const StepEvents& ev = world.Step();
      // An overlap must give one event in the matching list and none in the other; a miss leaves
      // both empty.
      size_t expected = c.overlap ? 1 : 0;
      EXPECT_EQ(ev.triggers.size(), trigger ? expected : 0);
      EXPECT_EQ(ev.contacts.size(), trigger ? 0 : expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapTable, testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return info.param.name; });

struct ContactCase {
  std::string name;
  ColliderDef a;
  Pose pa;
  ColliderDef b;
  Pose pb;
  // Midway between the two surfaces along the normal, in world space.
  Vector3 point;
  Vector3 normal;  // from a towards b
};

// The turned box's own x axis, along which the sphere is placed to press on the middle of the
// face.
const Vector3 kTurnedX = Quaternion::Euler(0, 45, 0) * Vector3::Right();

// Each point is the middle of the overlap. Side by side, the cars' faces lie at x = 1 and 0.9,
// giving 0.95, and they share z from -1 to 2, giving 0.5. The turned corner reaches 1 + 1.414 -
// 0.1 - 1.414 = 0.9, so x is again 0.95. The crossed edges lie at 1.414 and 0.05 less, so the
// point is 0.025 inside the first.
const ContactCase kContactCases[] = {
    {"SpheresMidwayBetweenSurfaces",
     Sphere(1),
     At({0, 0, 0}),
     Sphere(1),
     At({1.5f, 0, 0}),
     {0.75f, 0, 0},
     {1, 0, 0}},
    {"SphereOnBoxTop",
     Box({1, 1, 1}),
     At({0, 0, 0}),
     Sphere(0.5f),
     At({0, 1.4f, 0.5f}),
     {0, 0.95f, 0.5f},
     {0, 1, 0}},
    {"SphereOnTurnedBoxFace", Box({1, 1, 1}), At({0, 0, 0}, Quaternion::Euler(0, 45, 0)), Sphere(0.5f),
     At(kTurnedX * 1.4f), kTurnedX * 0.95f, kTurnedX},
    {"CarsSideBySideMeetMidPatch",
     Box({1, 0.5f, 2}),
     At({0, 0, 0}),
     Box({1, 0.5f, 2}),
     At({1.9f, 0, 1}),
     {0.95f, 0, 0.5f},
     {1, 0, 0}},
    {"TurnedCarCornerIntoSide",
     Box({1, 1, 1}),
     At({0, 0, 0}),
     Box({1, 1, 1}),
     At({1 + kRoot2 - 0.1f, 0, 0.3f}, Quaternion::Euler(0, 45, 0)),
     {0.95f, 0, 0.3f},
     {1, 0, 0}},
    {"CrossedEdgesMeetBetweenEdges",
     Box({1, 1, 1}),
     At({0, 0, 0}, Quaternion::Euler(0, 0, 45)),
     Box({1, 1, 1}),
     At({2 * kRoot2 - 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0)),
     {kRoot2 - 0.025f, 0, 0},
     {1, 0, 0}},
    {"TiltedCrossedEdgesMeetBetweenEdges", Box({1, 1, 1}), Tilted(At({0, 0, 0}, Quaternion::Euler(0, 0, 45))),
     Box({1, 1, 1}), Tilted(At({2 * kRoot2 - 0.05f, 0, 0}, Quaternion::Euler(0, 45, 0))),
     kTilt* Vector3{kRoot2 - 0.025f, 0, 0}, kTilt* Vector3{1, 0, 0}},
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ContactTable : public testing::TestWithParam<ContactCase> {};

void ExpectNear(Vector3 actual, Vector3 expected, float tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Adding the colliders in the other order swaps a and b in the event, since the older comes first.
// The point must stay the same and the normal must flip, because it leads from the event's a to
// its b.
TEST_P(ContactTable, FirstContactPointAndNormal) {
  const ContactCase& c = GetParam();
  for (bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "a first" : "b first");
    PhysicsWorld world;
    ColliderId ia, ib;
    if (aFirst) {
      ia = world.AddCollider(c.a, c.pa);
      ib = world.AddCollider(c.b, c.pb);
    } else {
      ib = world.AddCollider(c.b, c.pb);
      ia = world.AddCollider(c.a, c.pa);
    }
    world.AddBody(ib, {.isKinematic = true});
    const StepEvents& ev = world.Step();
    // Has to stop the test on failure, as contacts[0] is read next; the other order is then
    // skipped too.
    ASSERT_EQ(ev.contacts.size(), 1u);
    const ContactEvent& e = ev.contacts[0];
    EXPECT_EQ(e.a, aFirst ? ia : ib);
    EXPECT_EQ(e.b, aFirst ? ib : ia);
    ExpectNear(e.point, c.point, 2e-3f);
    ExpectNear(e.normal, aFirst ? c.normal : -c.normal, 2e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ContactTable, testing::ValuesIn(kContactCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cc
