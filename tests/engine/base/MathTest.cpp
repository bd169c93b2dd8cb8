// Orientation conventions (left-handed, Euler order z-x-y, look rotation), normalisation, interpolation and
// colour conversion. Expected vectors are worked out by hand from the conventions, not from the code.
#include <gtest/gtest.h>

#include "base/Math.h"

namespace cc {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

constexpr Vector3 kRight{1, 0, 0}, kLeft{-1, 0, 0}, kUp{0, 1, 0}, kDown{0, -1, 0}, kForward{0, 0, 1},
    kBack{0, 0, -1};

struct EulerCase {
  Vector3 euler;
  Vector3 in;
  Vector3 out;
};

class EulerRotation : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRotation, AppliesZThenXThenY) {
  const EulerCase& c = GetParam();
  ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerRotation,
    ::testing::Values(
        // Single axes: +y turns forward to the right, +x tips forward down, +z turns right up.
        EulerCase{{0, 90, 0}, kForward, kRight}, EulerCase{{0, 90, 0}, kRight, kBack},
        EulerCase{{90, 0, 0}, kForward, kDown}, EulerCase{{90, 0, 0}, kUp, kForward},
        EulerCase{{0, 0, 90}, kRight, kUp}, EulerCase{{0, 0, 90}, kUp, kLeft},
        EulerCase{{-90, 0, 0}, kForward, kUp}, EulerCase{{0, 180, 0}, kForward, kBack},
        // Combinations whose result depends on the order.
        EulerCase{{90, 90, 0}, kForward, kDown},    // x first, then y (y first would give right)
        EulerCase{{0, 90, 90}, kUp, kForward},      // z first, then y (y first would give left)
        EulerCase{{90, 0, 90}, kRight, kForward},   // z first, then x (x first would give up)
        EulerCase{{90, 90, 90}, kRight, kRight}));  // right -> up -> forward -> right

TEST(EulerAngles, MapBackToTheSameOrientation) {
  const Vector3 cases[] = {{10, 20, 30}, {80, 200, 350}, {330, 0, 0}, {0, 270, 45}, {45, 45, 45}, {0, 0, 0}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.01f);
    ExpectNear(back, e, 0.01f);
  }
}

struct LookCase {
  Vector3 forward;
  Vector3 up;
  // The rotated axes: right, up, forward.
  Vector3 x, y, z;
};

class LookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, BuildsTheLeftHandedFrame) {
  const LookCase& c = GetParam();
  Quaternion q = Quaternion::LookRotation(c.forward, c.up);
  ExpectNear(q * kRight, c.x);
  ExpectNear(q * kUp, c.y);
  ExpectNear(q * kForward, c.z);
}

constexpr float kH = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(Table, LookRotation,
                         ::testing::Values(LookCase{kForward, kUp, kRight, kUp, kForward},
                                           LookCase{kRight, kUp, kBack, kUp, kRight},
                                           LookCase{{0, 0, -3}, kUp, kLeft, kUp, kBack},
                                           LookCase{{1, 0, 1}, kUp, {kH, 0, -kH}, kUp, {kH, 0, kH}},
                                           // Looking up and forward: up tilts back.
                                           LookCase{{0, 1, 1}, kUp, kRight, {0, kH, -kH}, {0, kH, kH}},
                                           // A sideways up vector rolls the frame.
                                           LookCase{kForward, kRight, kDown, kRight, kForward},
                                           // A zero forward gives the identity.
                                           LookCase{{0, 0, 0}, kUp, kRight, kUp, kForward}));

TEST(Quaternion, LookRotationAgreesWithEuler) {
  EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(kRight), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation({0, 1, 1}), Quaternion::Euler(-45, 0, 0)), 0.01f);
}

TEST(Quaternion, SlerpClampsItsFractionAndTakesTheShortArc) {
  Quaternion a = Quaternion::Identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // the same orientation
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, -1), a), 0.01f);
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 2), b), 0.01f);
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
}

TEST(Vector3, NormalisesTinyVectorsToZero) {
  ExpectNear(Vector3{3, 4, 0}.Normalized(), {0.6f, 0.8f, 0});
  ExpectNear(Vector3{2e-5f, 0, 0}.Normalized(), kRight);
  ExpectNear(Vector3{1e-5f, 0, 0}.Normalized(), {});
  ExpectNear(Vector3{1e-6f, -1e-6f, 0}.Normalized(), {});
  ExpectNear(Vector3{}.Normalized(), {});
}

TEST(Rounding, NearestIsTiesToEvenAndTheFormatRoundsHalfAway) {
  const float ties[] = {0.5f, 1.5f, 2.5f, -2.5f, 3.5f};
  const int even[] = {0, 2, 2, -2, 4};
  const int away[] = {1, 2, 3, -3, 4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Mathf::RoundToInt(ties[i]), even[i]) << ties[i];
    EXPECT_EQ(Mathf::RoundHalfAway(ties[i]), away[i]) << ties[i];
  }
}

TEST(Colour, ConvertsBetweenBytesAndFloats) {
  Color c = Color32(255, 0, 51, 128).ToColor();
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
  // Clamped, scaled by 255 and rounded with ties to even (0.5 * 255 = 127.5 -> 128; 0.3 * 255 = 76.5 -> 76).
  EXPECT_EQ(Color32::FromColor(Color(2, -1, 0.5f, 0.3f)), Color32(255, 0, 128, 76));
  for (int v = 0; v < 256; ++v) {
    auto b = static_cast<uint8_t>(v);
    EXPECT_EQ(Color32::FromColor(Color32(b, b, b, b).ToColor()), Color32(b, b, b, b));
  }
}

}  // namespace
}  // namespace cc
