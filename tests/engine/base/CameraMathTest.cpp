/*
 * Checks the orthographic camera's mappings between world, viewport, clip space and pixels against
 * each other and against values worked out by hand. The parameterised tests run every camera over
 * the same points, first comparing the viewport mapping with the camera's axes and then using it
 * as the yardstick for the inverse, the matrix and the rays. A fault in that mapping can therefore
 * fail several tests together, so read the axis test first.
 */
#include <gtest/gtest.h>

#include "base/CameraMath.h"

namespace cc {
namespace {

// size is half the view's height in world units and aspect is width over height: 20 at 1080/2340
// gives a half-width of about 9.23.
struct CameraCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  float size;
  float aspect;
};

const CameraCase kCameras[] = {
    {"straight down", {0, 100, 0}, {90, 0, 0}, 20, 1080.0f / 2340.0f},
    {"tilted board view", {3, 80, -40}, {68, 0, 0}, 58, 0.4615f},
    {"turned and rolled", {-5, 12, 7}, {30, 45, 10}, 7.5f, 1.5f},
};

// Some points lie outside the view, so the mappings must not clamp: for the first camera x = 25
// lands at viewport x of about 1.85.
const Vector3 kPoints[] = {{0, 0, 0}, {25, 0, 30}, {-25, 0, -30}, {4, 6, -2}};

class CameraMathTest : public ::testing::TestWithParam<CameraCase> {
 protected:
  OrthographicCamera Camera() const {
    OrthographicCamera c;
    c.position = GetParam().position;
    c.rotation = Quaternion::Euler(GetParam().euler);
    c.orthographicSize = GetParam().size;
    return c;
  }
};

// The viewport mapping written out from the camera's axes, independent of the implementation's arithmetic.
TEST_P(CameraMathTest, ViewportPointFollowsTheAxesOfTheCamera) {
  OrthographicCamera c = Camera();
  float aspect = GetParam().aspect;
  Vector3 right = c.rotation * Vector3{1, 0, 0}, up = c.rotation * Vector3{0, 1, 0};
  for (Vector3 p : kPoints) {
    Vector3 d = p - c.position;
    Vector3 v = WorldToViewportPoint(c, aspect, p);
    EXPECT_NEAR(v.x, 0.5f + Vector3::Dot(d, right) / (2 * c.orthographicSize * aspect), 1e-5f);
    EXPECT_NEAR(v.y, 0.5f + Vector3::Dot(d, up) / (2 * c.orthographicSize), 1e-5f);
  }
}

TEST_P(CameraMathTest, ViewportToWorldUndoesWorldToViewport) {
  OrthographicCamera c = Camera();
  for (Vector3 p : kPoints) {
    // The viewport point carries depth in z; without it a whole line of world points would fit the
    // same x and y.
    Vector3 back = ViewportToWorldPoint(c, GetParam().aspect, WorldToViewportPoint(c, GetParam().aspect, p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
  }
}

// What the renderer draws at a pixel is what a ray through that pixel hits.
TEST_P(CameraMathTest, ClipSpaceAndScreenRayAgreeWithTheViewport) {
  OrthographicCamera c = Camera();
  float aspect = GetParam().aspect;
  Matrix4x4 vp = ViewProjectionMatrix(c, aspect);
  for (Vector3 p : kPoints) {
    Vector3 v = WorldToViewportPoint(c, aspect, p);
    Vector3 clip = vp.MultiplyPoint(p);
    EXPECT_NEAR(clip.x, 2 * v.x - 1, 1e-4f);
    EXPECT_NEAR(clip.y, 2 * v.y - 1, 1e-4f);
    // Depth runs linearly from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(clip.z, 2 * (v.z - c.nearClipPlane) / (c.farClipPlane - c.nearClipPlane) - 1, 1e-4f);

    Ray ray = ViewportPointToRay(c, aspect, {v.x, v.y});
    EXPECT_NEAR(WorldToViewportPoint(c, aspect, ray.origin).z, c.nearClipPlane, 1e-3f);
    // The ray starts on the near plane, so the distance along it to the point is the point's depth
    // less the near distance.
    Vector3 hit = ray.GetPoint(v.z - c.nearClipPlane);
    EXPECT_NEAR(hit.x, p.x, 1e-3f);
    EXPECT_NEAR(hit.y, p.y, 1e-3f);
    EXPECT_NEAR(hit.z, p.z, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraMathTest, ::testing::ValuesIn(kCameras), [](const auto& info) {
  std::string n = info.param.name;
  // gtest does not accept spaces in the names of parameterised tests.
  for (char& ch : n)
    if (ch == ' ') ch = '_';
  return n;
});

TEST(CameraMath, BoardCornersLandWhereATopDownCameraShowsThem) {
  // Looking straight down with +z at the top of the screen: x grows to the right, z grows upwards.
  OrthographicCamera c;
  c.position = {0, 50, 0};
  c.rotation = Quaternion::Euler(90, 0, 0);
  c.orthographicSize = 30;
  const float width = 500, height = 1000;  // aspect 0.5: half-width 15
  struct Case {
    Vector3 world;
    Vector2 pixel;
  };
  // Pixel y grows downwards, so z = 30 is row 0. In the last case 7.5 is half of the half-width
  // 15, giving 250 + 125 = 375, and z = -15 gives 500 + 250 = 750.
  const Case cases[] = {{{0, 0, 0}, {250, 500}},
                        {{15, 0, 30}, {500, 0}},
                        {{-15, 0, -30}, {0, 1000}},
                        {{7.5f, 0, -15}, {375, 750}}};
  for (const Case& k : cases) {
    Vector2 px = WorldToScreenPoint(c, width, height, k.world);
    EXPECT_NEAR(px.x, k.pixel.x, 1e-3f);
    EXPECT_NEAR(px.y, k.pixel.y, 1e-3f);
    Ray ray = ScreenPointToRay(c, width, height, k.pixel);
    // Orthographic rays are parallel, so the direction is straight down at every pixel and the
    // origin alone tells them apart.
    EXPECT_NEAR(ray.direction.y, -1, 1e-5f);
    EXPECT_NEAR(ray.origin.x, k.world.x, 1e-3f);
    EXPECT_NEAR(ray.origin.z, k.world.z, 1e-3f);
  }
}

TEST(CameraMath, PixelProjectionPutsTheTopLeftPixelCornerAtTheTopLeftOfClipSpace) {
  // Pixel y grows down and clip y grows up, so the matrix has to flip y: row 0 maps to 1 and row
  // 2340 to -1.
  Matrix4x4 m = PixelProjectionMatrix(1080, 2340);
  Vector3 tl = m.MultiplyPoint({0, 0, 0}), br = m.MultiplyPoint({1080, 2340, 0});
  EXPECT_FLOAT_EQ(tl.x, -1);
  EXPECT_FLOAT_EQ(tl.y, 1);
  EXPECT_FLOAT_EQ(br.x, 1);
  EXPECT_FLOAT_EQ(br.y, -1);
}

}  // namespace
}  // namespace cc
