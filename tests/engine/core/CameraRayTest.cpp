// Pressing through the orthographic camera: the ray from a screen point reaches the nearest collider on the
// mask's layers, on several screen shapes, and a mask that excludes a layer lets the ray through to the next.
#include <gtest/gtest.h>

#include "base/Input.h"
#include "core/Camera.h"
#include "core/World.h"
#include "physics/Physics.h"

namespace cc {
namespace {

struct RayFixture : ::testing::Test {
  World world;
  PhysicsSystem physics{world};
  Camera* cam = nullptr;

  void SetUp() override {
    GameObject* c = world.CreateObject("Cam");
    c->SetTag("MainCamera");
    cam = c->AddComponent<Camera>();
    cam->orthographicSize = 50;
    // Tilted like the game's camera, looking at the origin from above and behind.
    Quaternion look = Quaternion::Euler(62, 0, 0);
    c->SetRotation(look);
    c->SetPosition(Vector3{0, 0, 0} - (look * Vector3::Forward()) * 150.0f);
  }

  GameObject* Box(const char* name, Vector3 pos, Vector3 size, int layer) {
    GameObject* o = world.CreateObject(name);
    o->SetPosition(pos);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }

  // Top-left pixel of a world point, as a player would touch it.
  Vector3 ScreenOf(Vector3 p) const {
    Vector3 s = cam->WorldToScreenPoint(p);
    return {s.x, s.y, 0};
  }
};

TEST_F(RayFixture, HitsTheNearestOfOverlappingTargetsOnEveryScreenShape) {
  struct Case {
    int w, h;
    Vector3 at;
  };
  const Case cases[] = {{1080, 1920, {0, 0, 0}},
                        {1080, 2340, {-20, 0, 25}},
                        {1080, 2520, {22, 0, -27}},
                        {1536, 2048, {10, 0, -10}},
                        {540, 1170, {-22, 0, -27}}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    GameObject* low = Box("low", c.at, {8, 1, 8}, 3);
    GameObject* high = Box("high", c.at + Vector3{0, 2, 0}, {8, 1, 8}, 3);
    auto hit = Physics::Raycast(cam->ScreenPointToRay(ScreenOf(c.at)), 1u << 3);
    ASSERT_TRUE(hit) << c.w << "x" << c.h;
    EXPECT_EQ(hit->gameObject, high) << c.w << "x" << c.h;
    // The hit point lies on the upper box's top face, under the screen point.
    EXPECT_NEAR(hit->point.y, c.at.y + 2.5f, 1e-3f);
    Vector3 back = ScreenOf(hit->point);
    Vector3 want = ScreenOf(c.at);
    EXPECT_NEAR(back.x, want.x, 0.05f);
    EXPECT_NEAR(back.y, want.y, 0.05f);
    world.Destroy(low);
    world.Destroy(high);
    world.Step(0.01f);
  }
}

TEST_F(RayFixture, AMaskThatExcludesALayerLetsTheRayThrough) {
  Screen::SetSize(1080, 2340);
  Box("plane", {0, 0, 0}, {200, 0.2f, 200}, 12);
  GameObject* target = Box("target", {9, 1, 9}, {8, 1, 8}, 8);
  Ray ray = cam->ScreenPointToRay(ScreenOf({9, 0, 9}));
  auto onlyPlane = Physics::Raycast(ray, 1u << 12);
  ASSERT_TRUE(onlyPlane);
  EXPECT_EQ(onlyPlane->gameObject->name(), "plane");
  auto onlyTarget = Physics::Raycast(ray, 1u << 8);
  ASSERT_TRUE(onlyTarget);
  EXPECT_EQ(onlyTarget->gameObject, target);
  EXPECT_FALSE(Physics::Raycast(ray, 1u << 5));
  // Off the target, the target layer alone hits nothing.
  EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay(ScreenOf({-20, 0, -20})), 1u << 8));
}

TEST_F(RayFixture, ViewportMappingMatchesTheOrthographicFormula) {
  Screen::SetSize(1000, 2000);
  GameObject* o = cam->gameObject();
  Vector3 p{12, 3, -7};
  Vector3 d = p - o->position();
  float h = cam->orthographicSize, aspect = 0.5f;
  Vector3 v = cam->WorldToViewportPoint(p);
  EXPECT_NEAR(v.x, 0.5f + Vector3::Dot(d, o->right()) / (2 * h * aspect), 1e-5f);
  EXPECT_NEAR(v.y, 0.5f + Vector3::Dot(d, o->up()) / (2 * h), 1e-5f);
  Vector3 back = cam->ViewportToWorldPoint(v);
  EXPECT_NEAR(back.x, p.x, 1e-3f);
  EXPECT_NEAR(back.y, p.y, 1e-3f);
  EXPECT_NEAR(back.z, p.z, 1e-3f);
}

}  // namespace
}  // namespace cc
