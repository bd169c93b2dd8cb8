// World and local transforms through a hierarchy, re-parenting, and the direction helpers.
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace cc::test {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.01f); }

class TransformTest : public WorldTest {
 protected:
  // Parent at (1, 2, 3), turned 90 degrees about y, scaled 2; child at local (1, 0, 0), turned 90 about y.
  void SetUp() override {
    WorldTest::SetUp();
    parent = world.CreateObject("Parent");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child = world.CreateObject("Child", parent);
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  }
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
};

TEST_F(TransformTest, ChildWorldPoseComposesItsParents) {
  // Scaled to (2, 0, 0), turned to (0, 0, -2), moved by (1, 2, 3).
  ExpectNear(child->position(), {1, 2, 1});
  ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 180, 0));
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(child->forward(), {0, 0, -1});
  ExpectNear(child->right(), {-1, 0, 0});
  ExpectNear(child->up(), {0, 1, 0});
  ExpectNear(child->TransformPoint({0, 0, 1}), {1, 2, -1});

  GameObject* grandchild = world.CreateObject("Grandchild", child);
  grandchild->SetLocalPosition({0, 0, 1});
  ExpectNear(grandchild->position(), {1, 2, -1});
  parent->SetPosition({0, 0, 0});  // moving the root moves the whole tree
  ExpectNear(grandchild->position(), {0, 0, -4});
}

TEST_F(TransformTest, WorldSettersSolveForTheLocalPose) {
  child->SetPosition({1, 2, 1});
  ExpectNear(child->localPosition(), {1, 0, 0});
  child->SetPosition({5, 2, 3});  // 4 along world x: the parent's z, at scale 2
  ExpectNear(child->localPosition(), {0, 0, 2});
  child->SetRotation(Quaternion::Identity());
  ExpectSameRotation(child->localRotation(), Quaternion::Euler(0, -90, 0));
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3, -1, 7}, Vector3{-2, 5, 0.5f}})
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  GameObject* o = world.CreateObject("Loose");
  o->SetPosition({5, 0, 0});
  o->SetRotation(Quaternion::Euler(0, 45, 0));
  GameObject* p = world.CreateObject("NewParent");
  p->SetPosition({1, 1, 1});
  p->SetRotation(Quaternion::Euler(0, 90, 0));
  p->SetLocalScale({2, 2, 2});

  o->SetParent(p);
  EXPECT_EQ(o->parent(), p);
  ExpectNear(o->position(), {5, 0, 0});
  ExpectSameRotation(o->rotation(), Quaternion::Euler(0, 45, 0));
  ExpectNear(o->lossyScale(), {1, 1, 1});
  ExpectNear(o->localPosition(), {0.5f, -0.5f, 2});
  ExpectSameRotation(o->localRotation(), Quaternion::Euler(0, -45, 0));
  ExpectNear(o->localScale(), {0.5f, 0.5f, 0.5f});

  o->SetParent(nullptr, false);  // the local pose stays and becomes the world pose
  EXPECT_EQ(o->parent(), nullptr);
  ExpectNear(o->position(), {0.5f, -0.5f, 2});
  EXPECT_EQ(p->childCount(), 0);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  GameObject* o = world.CreateObject("Looker");
  o->SetPosition({1, 0, 1});
  o->LookAt({1, 0, -4});
  ExpectNear(o->forward(), {0, 0, -1});
  o->LookAt({4, 4, 1});
  ExpectNear(o->forward(), {0.6f, 0.8f, 0});
  Quaternion before = o->rotation();
  o->LookAt(o->position());  // no direction: unchanged
  ExpectSameRotation(o->rotation(), before);
}

TEST_F(TransformTest, SiblingOrderAndLookupByName) {
  GameObject* second = world.CreateObject("Second", parent);
  GameObject* third = world.CreateObject("Third", parent);
  EXPECT_EQ(parent->childCount(), 3);
  EXPECT_EQ(second->GetSiblingIndex(), 1);
  third->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), third);
  third->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(2), third);
  EXPECT_EQ(parent->Find("Second"), second);
  EXPECT_EQ(parent->Find("Nobody"), nullptr);
  EXPECT_EQ(third->root(), parent);
}

TEST_F(TransformTest, ThePoseVersionChangesWithAnyAncestor) {
  uint64_t v = child->poseVersion();
  parent->SetLocalPosition({0, 0, 0});
  EXPECT_NE(child->poseVersion(), v);
  v = child->poseVersion();
  world.CreateObject("Other")->SetLocalPosition({9, 9, 9});
  EXPECT_EQ(child->poseVersion(), v);
}

// Poses are brought up to date lazily, and moving an object whose pose is already out of date skips its
// subtree. Whatever order moves, re-parenting and reads come in, every object's position matches the one
// composed from its chain's local transforms, and a version read earlier changes whenever that position has.
TEST_F(WorldTest, LazyPosesStayRightUnderAnyOrderOfMovesAndReads) {
  std::vector<GameObject*> objects{world.CreateObject("A")};
  objects.push_back(world.CreateObject("B", objects[0]));
  objects.push_back(world.CreateObject("C", objects[1]));
  objects.push_back(world.CreateObject("D", objects[1]));
  objects.push_back(world.CreateObject("E", objects[3]));
  objects.push_back(world.CreateObject("F"));
  auto composed = [](const GameObject* o) {
    Matrix4x4 m = Matrix4x4::TRS(o->localPosition(), o->localRotation(), o->localScale());
    for (const GameObject* p = o->parent(); p; p = p->parent())
      m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m.MultiplyPoint({0, 0, 0});
  };
  struct Seen {
    uint64_t version;
    Vector3 position;
  };
  std::vector<Seen> seen(objects.size(), Seen{0, {}});
  uint32_t state = 12345;
  auto next = [&](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int step = 0; step < 2000; ++step) {
    GameObject* o = objects[next(static_cast<uint32_t>(objects.size()))];
    const float f = static_cast<float>(next(100)) * 0.1f;
    switch (next(6)) {
      case 0:
        o->SetLocalPosition({f, -f, 2 * f});
        break;
      case 1:
        o->SetLocalRotation(Quaternion::Euler(0, f * 30, f * 10));
        break;
      case 2:
        o->SetLocalScale({1 + f * 0.1f, 1, 1});
        break;
      case 3:
        o->SetPosition({f, f, f});
        break;
      case 4: {  // another parent, never one of its own descendants
        GameObject* p = objects[next(static_cast<uint32_t>(objects.size()))];
        bool own = false;
        for (GameObject* a = p; a; a = a->parent()) own |= a == o;
        if (!own) o->SetParent(p, next(2) == 0);
        break;
      }
      default:  // nothing moves this step
        break;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
      if (next(3) != 0) continue;  // only some objects are read each step
      const uint64_t v = objects[i]->poseVersion();
      const Vector3 now = composed(objects[i]);
      if (v == seen[i].version) {
        ExpectNear(now, seen[i].position, 1e-3f);
      }
      seen[i] = {v, now};
      if (next(2) == 0) ExpectNear(objects[i]->position(), now, 1e-3f);  // some read only the version
      if (HasFailure()) FAIL() << "step " << step << ", object " << objects[i]->name();
    }
  }
}

}  // namespace
}  // namespace cc::test
