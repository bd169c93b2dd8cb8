// Math: vectors, quaternions, colours and the scalar helpers the game uses.
//
// Conventions: left-handed frame (x right, y up, z forward), angles in degrees at the API,
// Euler(x, y, z) applies z, then x, then y. Everything is plain value types, header-only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cc {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

namespace Mathf {
// The lower bound is tested first, so lo wins if the bounds are crossed. A NaN fails both
// comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// A t outside 0..1 extrapolates: from 10 to 20 with t = 1.5 gives 25, where Lerp stops at 20.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Nearest integer, ties to even (the game's rounding rule).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Same rounding as RoundToInt (2.5 gives 2, 3.5 gives 4, in the default rounding mode), but the
// result stays a float, so it is not limited to the range of int.
inline float Round(float v) { return std::nearbyint(v); }
// Half away from zero (used by number formats such as "{0:0.}").
inline int RoundHalfAway(float v) { return static_cast<int>(std::round(v)); }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  // Exact comparison with no tolerance; results that differ only by rounding are unequal.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  float Length() const { return std::sqrt(x * x + y * y); }
  // Does not clamp t, unlike Vector3::Lerp.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // An index other than 0 or 1 selects z; there is no range check.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  Vector3& operator*=(float s) { return *this = *this * s; }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands sets the sign: Cross(Up, Forward) is (1, 0, 0), which is Right, and
  // swapping them gives (-1, 0, 0). LookRotation depends on this order for its axes.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Length <= 1e-5 normalises to zero.
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Compares squared lengths, so the root is taken only when the vector must shrink, and a zero
  // vector never reaches the division. With (3, 4, 0) and a limit of 2.5, 25 > 6.25, so the factor
  // is 2.5 / 5 and the result (1.5, 2, 0). maxLength must not be negative.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.SqrMagnitude();
    if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
    return v;
  }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
};

struct Quaternion {
  // The default is the identity rotation, not four zeros.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  // The product a * b rotates by b first and then by a, so swapping the operands generally gives
  // another rotation.
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates v without building a matrix, as v + 2w(u x v) + 2u x (u x v), which holds only for a
  // unit quaternion. A turn of 90 degrees about Up takes (0, 0, 1) to (1, 0, 0): the middle term
  // adds (1, 0, 0) and the last one (0, 0, -1).
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  // Compares components, so q and -q are unequal although they are the same rotation. Angle treats
  // them as equal.
  friend bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quaternion Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    // Too short to hold a direction; dividing by it would give infinities or NaN.
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
  }
  // Negating the vector part gives the inverse only at unit length; normalise other quaternions
  // first.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion stores half the angle, because rotating a vector applies it twice, once on each
    // side.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Applies z, then x, then y.
  static Quaternion Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first. A positive ex tips forward downwards: Euler(90, 0, 0) takes
    // (0, 0, 1) to (0, -1, 0).
    return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  // Euler angles in [0, 360) that Euler() maps back to this orientation.
  Vector3 EulerAngles() const {
    Quaternion q = Normalized();
    // Rotation matrix entries of q.
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    // For the z, x, y order this matrix entry is -sin(ex). Rounding can push it slightly past 1 in
    // size, where asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.9999f) {
      float m02 = 2 * (q.x * q.z + q.w * q.y);
      float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
      float m10 = 2 * (q.x * q.y + q.w * q.z);
      float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
      // Both arguments carry the factor cos(ex), which is positive in this branch, so it cancels
      // and atan2 finds the right quadrant. The same holds for ez below.
      ey = std::atan2(m02, m22);
      ez = std::atan2(m10, m11);
    } else {
      float m01 = 2 * (q.x * q.y - q.w * q.z);
      float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
      ey = std::atan2(-m01 * (sx > 0 ? 1.0f : -1.0f), m00);
      ez = 0;
    }
    auto wrap = [](float deg) {
      float r = std::fmod(deg, 360.0f);
      if (r < 0) r += 360.0f;
      // Adding 360 to a tiny negative angle such as -1e-9 rounds to exactly 360 in float, which
      // must become 0 to stay inside the range.
      if (r >= 360.0f) r -= 360.0f;
      return r;
    };
    return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
  }

  // Look orientation: forward along F, up as close to U as possible; zero F gives identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) {
    Vector3 zAxis = forward.Normalized();
    // Normalized returns exact zeros for a vector that is too short, so comparing with 0 is
    // reliable here and for xAxis below.
    if (zAxis.SqrMagnitude() == 0) return Identity();
    Vector3 xAxis = Vector3::Cross(up, zAxis).Normalized();
    if (xAxis.SqrMagnitude() == 0) {
      // forward parallel to up: pick any perpendicular right axis.
      xAxis = Vector3::Cross(Vector3::Forward(), zAxis).Normalized();
      // Reached when forward lies along z and up gives no sideways direction, for example both (0,
      // 0, 1).
      if (xAxis.SqrMagnitude() == 0) xAxis = Vector3::Right();
    }
    // zAxis and xAxis are perpendicular unit vectors, so this is already unit length. It replaces
    // the caller's up, which need not be perpendicular to forward.
    Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromAxes(xAxis, yAxis, zAxis);
  }
  // From an orthonormal basis (columns of the rotation matrix).
  static Quaternion FromAxes(Vector3 X, Vector3 Y, Vector3 Z) {
    float m00 = X.x, m01 = Y.x, m02 = Z.x;
    float m10 = X.y, m11 = Y.y, m12 = Z.y;
    float m20 = X.z, m21 = Y.z, m22 = Z.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for one component and divides by s, which is four times that
    // component. Picking a component that is not small keeps the division accurate. The identity
    // has trace 3, so s = 4 and w = 1. A half turn about y has trace -1 and takes the m11 branch,
    // with s = 4 and y = 1.
    if (tr > 0) {
      float s = std::sqrt(tr + 1.0f) * 2;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // Removes the rounding error of the steps above, and the small drift of a basis that is not
    // quite orthonormal.
    return q.Normalized();
  }

  // Spherical interpolation, fraction clamped to [0, 1], shortest arc.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot product is negative makes the
    // path take the shorter way round. Both inputs should have unit length.
    if (d < 0) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    // Nearly equal rotations, less than about 3.6 degrees apart, are blended linearly, because
    // sin(theta) below would be close to zero as a divisor.
    if (d > 0.9995f) {
      Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                   a.w + (b.w - a.w) * t};
      return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1; between them the rotation turns at a
    // constant rate.
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
  }
  static float Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as the same rotation, so the result lies in 0..180
    // degrees. The min below keeps a dot product rounded above 1 inside the domain of acos.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
  }
};

// Floating-point RGBA.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Arithmetic covers alpha too and does not clamp: the sum of two opaque colours has alpha 2.
  // Color32::FromColor brings channels back into range.
  friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
  friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
  friend constexpr Color operator*(Color p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }
  // Channel-wise product.
  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  friend constexpr bool operator==(Color p, Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color LerpUnclamped(Color p, Color q, float t) { return p + (q - p) * t; }
};

// 8-bit RGBA as designers write it.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(Color32 p, Color32 q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  }
  // 8-bit to float divides by 255.
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // Float to 8-bit clamps to [0, 1], multiplies by 255, rounds ties to even.
  static Color32 FromColor(Color c) {
    // The clamp comes before the cast because converting a float outside the range of uint8_t is
    // undefined. A channel of 0.5 becomes 127.5, which rounds to the even 128.
    auto ch = [](float v) { return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
  }
};

// Column-major 4x4 matrix, as GL expects.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 Identity() { return {}; }
  // Columns are contiguous, so the translation, column 3, sits in m[12] to m[14].
  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
  bool operator==(const Matrix4x4&) const = default;
  // The product applies b first, then a. It is gathered in a separate matrix, so both operands may
  // be the same object.
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.At(i, k) * b.At(k, j);
        r.At(i, j) = s;
      }
    return r;
  }
  // Scales, then rotates, then translates. With t = (10, 0, 0), a turn of 90 degrees about Up and
  // scale (1, 1, 2), the point (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0). The
  // bottom row keeps the 0, 0, 0, 1 of the default matrix.
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the rotated unit axes; each is then multiplied by its
    // own scale factor.
    Vector3 X = q * Vector3{1, 0, 0}, Y = q * Vector3{0, 1, 0}, Z = q * Vector3{0, 0, 1};
    r.At(0, 0) = X.x * s.x;
    r.At(1, 0) = X.y * s.x;
    r.At(2, 0) = X.z * s.x;
    r.At(0, 1) = Y.x * s.y;
    r.At(1, 1) = Y.y * s.y;
    r.At(2, 1) = Y.z * s.y;
    r.At(0, 2) = Z.x * s.z;
    r.At(1, 2) = Z.y * s.z;
    r.At(2, 2) = Z.z * s.z;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
  }
  // Takes p with w = 1 and ignores the bottom row, so there is no perspective divide; it suits TRS
  // matrices and their products, not projections.
  Vector3 MultiplyPoint(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
  }
  // Leaves the translation out, for directions and offsets. Scale still applies, so a unit vector
  // may not stay one.
  Vector3 MultiplyVector(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z,
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z,
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z};
  }
};

}  // namespace cc
