// Collision: world-space shapes and the pure geometry the physics world runs on.
//
// Spheres and oriented boxes, their bounding boxes, overlap tests with a contact (point, normal, depth)
// and ray intersection. Nothing here knows about colliders, layers or bodies; PhysicsWorld turns owner
// poses into these shapes and decides which pairs to test.
//
// Touching counts as overlapping: surfaces up to kTouchSlop apart are reported, so two cars placed side
// by side on neighbouring cells, or a resting body on the floor, keep one steady pair instead of
// flickering in and out with rounding.
#pragma once

#include <optional>

#include "base/Math.h"

namespace cc {

constexpr float kTouchSlop = 1e-4f;

struct Aabb {
  Vector3 min, max;
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

struct SphereShape {
  Vector3 center;
  float radius = 0;
  Aabb Bounds() const;
};

// An oriented box: unit axes (the owner's rotated x, y, z) and non-negative half extents along them.
struct BoxShape {
  Vector3 center;
  Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  Vector3 halfExtents;
  Aabb Bounds() const;
  // World point to box coordinates and back.
  Vector3 ToLocal(Vector3 p) const;
  Vector3 ToWorld(Vector3 local) const;
};

// Normal points from the first shape towards the second; depth is how far they interpenetrate (zero or
// a hair below when merely touching); point lies midway between the two surfaces.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float depth = 0;
};

std::optional<ContactPoint> Collide(const SphereShape& a, const SphereShape& b);
std::optional<ContactPoint> Collide(const SphereShape& a, const BoxShape& b);
std::optional<ContactPoint> Collide(const BoxShape& a, const SphereShape& b);
std::optional<ContactPoint> Collide(const BoxShape& a, const BoxShape& b);
// Yes or no alone, for triggers that need no contact: the same verdicts as Collide.
bool Overlap(const SphereShape& a, const SphereShape& b);
bool Overlap(const BoxShape& a, const BoxShape& b);

struct RayIntersection {
  float distance = 0;
  Vector3 normal;
};

// Rays start at origin and run along a unit direction without limit. A ray that starts inside a shape
// does not hit that shape: a camera ray is meant to find what lies in front of it.
std::optional<RayIntersection> Raycast(Vector3 origin, Vector3 direction, const SphereShape& s);
std::optional<RayIntersection> Raycast(Vector3 origin, Vector3 direction, const BoxShape& b);

}  // namespace cc
