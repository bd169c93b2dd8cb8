// Collision: sphere and box overlap, contact points and ray intersection.
//
// Box against box is a separating-axis test over the 15 candidate axes. Its contact comes from the axis
// of least penetration: for a face axis the incident face of the other box is clipped against the
// reference face's side planes and the surviving points are averaged (for two cars side by side that is
// the middle of the touching patch); for an edge axis it is the midpoint of the closest points of the two
// supporting edges.
#include "physics/Collision.h"

#include <array>
#include <cmath>

namespace cc {
namespace {

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// The separating-axis test's verdict: the axis along which the boxes overlap least.
struct SatResult {
  float separation = 0;  // negative: overlapping by that much
  Vector3 normal;        // unit, from a towards b
  int kind = 0;          // 0: face of a, 1: face of b, 2: edge of a crossed with edge of b
  int ia = 0, ib = 0;    // the face or edge indices involved
};

// Returns nothing when a separating axis exists (gap larger than the slop).
std::optional<SatResult> SeparatingAxis(const BoxShape& a, const BoxShape& b) {
  float r[3][3], ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      // The epsilon keeps near-parallel edge axes from producing a false separation.
      ar[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  Vector3 d = b.center - a.center;
  float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;

  SatResult faceA{-1e30f, {}, 0, 0, 0}, faceB{-1e30f, {}, 1, 0, 0}, edge{-1e30f, {}, 2, 0, 0};
  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
    float sep = std::fabs(t[i]) - (ea[i] + rb);
    if (sep > kTouchSlop) return std::nullopt;
    if (sep > faceA.separation) faceA = {sep, a.axis[i] * Sign(t[i]), 0, i, 0};
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
    float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    float sep = std::fabs(dist) - (ra + eb[j]);
    if (sep > kTouchSlop) return std::nullopt;
    if (sep > faceB.separation) faceB = {sep, b.axis[j] * Sign(dist), 1, 0, j};
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float len = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
      if (len < 1e-4f) continue;  // parallel edges: the face axes already cover this direction
      float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
      float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      float sep = (std::fabs(dist) - (ra + rb)) / len;
      if (sep > kTouchSlop) return std::nullopt;
      if (sep > edge.separation) {
        Vector3 n = Vector3::Cross(a.axis[i], b.axis[j]) / len;
        if (Vector3::Dot(n, d) < 0) n = -n;
        edge = {sep, n, 2, i, j};
      }
    }
  }
  // Faces give stable contacts; an edge pair wins only when clearly better, and a's face breaks ties.
  SatResult best = faceB.separation > faceA.separation + 1e-4f ? faceB : faceA;
  if (edge.separation > best.separation + 1e-3f) best = edge;
  return best;
}

// Keeps the part of the polygon with dot(axis, p) <= offset.
int ClipPolygon(const Vector3* in, int n, Vector3 axis, float offset, Vector3* out) {
  int m = 0;
  for (int k = 0; k < n; ++k) {
    Vector3 p = in[k], q = in[(k + 1) % n];
    float dp = Vector3::Dot(axis, p) - offset, dq = Vector3::Dot(axis, q) - offset;
    if (dp <= 0) out[m++] = p;
    if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) out[m++] = p + (q - p) * (dp / (dp - dq));
  }
  return m;
}

ContactPoint FaceContact(const BoxShape& ref, int refAxis, Vector3 refNormal, const BoxShape& inc) {
  // Incident face: the face of inc turned most against the reference normal.
  int k = 0;
  float best = -1;
  for (int i = 0; i < 3; ++i) {
    float v = std::fabs(Vector3::Dot(inc.axis[i], refNormal));
    if (v > best) best = v, k = i;
  }
  int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
  Vector3 faceCenter =
      inc.center - inc.axis[k] * (Sign(Vector3::Dot(inc.axis[k], refNormal)) * inc.halfExtents[k]);
  Vector3 u = inc.axis[k1] * inc.halfExtents[k1], v = inc.axis[k2] * inc.halfExtents[k2];
  std::array<Vector3, 8> bufA{}, bufB{};
  bufA[0] = faceCenter + u + v;
  bufA[1] = faceCenter - u + v;
  bufA[2] = faceCenter - u - v;
  bufA[3] = faceCenter + u - v;
  int n = 4;
  Vector3* cur = bufA.data();
  Vector3* next = bufB.data();
  for (int s = 1; s <= 2 && n > 0; ++s) {
    Vector3 side = ref.axis[(refAxis + s) % 3];
    float c = Vector3::Dot(side, ref.center), e = ref.halfExtents[(refAxis + s) % 3];
    n = ClipPolygon(cur, n, side, c + e, next);
    std::swap(cur, next);
    n = ClipPolygon(cur, n, -side, -c + e, next);
    std::swap(cur, next);
  }

  float planeOffset = Vector3::Dot(refNormal, ref.center) + ref.halfExtents[refAxis];
  Vector3 sum;
  int kept = 0;
  float depth = -1e30f;
  for (int i = 0; i < n; ++i) {
    float pd = planeOffset - Vector3::Dot(refNormal, cur[i]);
    if (pd < -kTouchSlop) continue;
    sum += cur[i] + refNormal * (pd * 0.5f);
    depth = std::max(depth, pd);
    ++kept;
  }
  if (kept == 0) {
    // Only rounding can get here (the axis test said they touch): use the incident face's centre.
    float pd = planeOffset - Vector3::Dot(refNormal, faceCenter);
    return {faceCenter + refNormal * (pd * 0.5f), refNormal, std::max(pd, 0.0f)};
  }
  return {sum / static_cast<float>(kept), refNormal, depth};
}

ContactPoint EdgeContact(const BoxShape& a, const BoxShape& b, const SatResult& s) {
  // The edge of each box that reaches furthest towards the other.
  Vector3 pa = a.center, pb = b.center;
  for (int k = 0; k < 3; ++k) {
    if (k != s.ia) pa += a.axis[k] * (Sign(Vector3::Dot(a.axis[k], s.normal)) * a.halfExtents[k]);
    if (k != s.ib) pb -= b.axis[k] * (Sign(Vector3::Dot(b.axis[k], s.normal)) * b.halfExtents[k]);
  }
  Vector3 da = a.axis[s.ia], db = b.axis[s.ib];
  Vector3 w = pa - pb;
  float bd = Vector3::Dot(da, db), c = Vector3::Dot(da, w), f = Vector3::Dot(db, w);
  float denom = std::max(1.0f - bd * bd, 1e-8f);
  float sa = Mathf::Clamp((bd * f - c) / denom, -a.halfExtents[s.ia], a.halfExtents[s.ia]);
  float sb = Mathf::Clamp(f + bd * sa, -b.halfExtents[s.ib], b.halfExtents[s.ib]);
  Vector3 qa = pa + da * sa, qb = pb + db * sb;
  return {(qa + qb) * 0.5f, s.normal, std::max(-s.separation, 0.0f)};
}

}  // namespace

Aabb SphereShape::Bounds() const {
  Vector3 r{radius, radius, radius};
  return {center - r, center + r};
}

Aabb BoxShape::Bounds() const {
  Vector3 e;
  for (int k = 0; k < 3; ++k)
    e[k] = std::fabs(axis[0][k]) * halfExtents.x + std::fabs(axis[1][k]) * halfExtents.y +
           std::fabs(axis[2][k]) * halfExtents.z;
  return {center - e, center + e};
}

Vector3 BoxShape::ToLocal(Vector3 p) const {
  Vector3 d = p - center;
  return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
}

Vector3 BoxShape::ToWorld(Vector3 l) const { return center + axis[0] * l.x + axis[1] * l.y + axis[2] * l.z; }

bool Overlap(const SphereShape& a, const SphereShape& b) {
  float reach = a.radius + b.radius + kTouchSlop;
  return (b.center - a.center).SqrMagnitude() <= reach * reach;
}

std::optional<ContactPoint> Collide(const SphereShape& a, const SphereShape& b) {
  if (!Overlap(a, b)) return std::nullopt;
  Vector3 d = b.center - a.center;
  float d2 = d.SqrMagnitude();
  float dist = std::sqrt(d2);
  // Concentric spheres have no preferred direction; any fixed one will do.
  Vector3 n = dist > 1e-6f ? d / dist : Vector3::Up();
  float depth = a.radius + b.radius - dist;
  return ContactPoint{a.center + n * (a.radius - depth * 0.5f), n, depth};
}

std::optional<ContactPoint> Collide(const BoxShape& box, const SphereShape& s) {
  Vector3 local = box.ToLocal(s.center);
  const Vector3& e = box.halfExtents;
  Vector3 q{Mathf::Clamp(local.x, -e.x, e.x), Mathf::Clamp(local.y, -e.y, e.y),
            Mathf::Clamp(local.z, -e.z, e.z)};
  Vector3 diff = local - q;
  float d2 = diff.SqrMagnitude();
  float reach = s.radius + kTouchSlop;
  if (d2 > reach * reach) return std::nullopt;
  Vector3 nLocal, surface;
  float depth;
  if (d2 > 1e-12f) {
    float dist = std::sqrt(d2);
    nLocal = diff / dist;
    surface = q;
    depth = s.radius - dist;
  } else {
    // Centre inside the box: leave through the nearest face.
    int axis = 0;
    float best = 1e30f;
    for (int k = 0; k < 3; ++k) {
      float gap = e[k] - std::fabs(local[k]);
      if (gap < best) best = gap, axis = k;
    }
    nLocal[axis] = Sign(local[axis]);
    surface = local;
    surface[axis] = nLocal[axis] * e[axis];
    depth = s.radius + best;
  }
  Vector3 deepest = local - nLocal * s.radius;
  Vector3 n = box.axis[0] * nLocal.x + box.axis[1] * nLocal.y + box.axis[2] * nLocal.z;
  return ContactPoint{box.ToWorld((surface + deepest) * 0.5f), n, depth};
}

std::optional<ContactPoint> Collide(const SphereShape& a, const BoxShape& b) {
  auto c = Collide(b, a);
  if (c) c->normal = -c->normal;
  return c;
}

std::optional<ContactPoint> Collide(const BoxShape& a, const BoxShape& b) {
  auto s = SeparatingAxis(a, b);
  if (!s) return std::nullopt;
  switch (s->kind) {
    case 0:
      return FaceContact(a, s->ia, s->normal, b);
    case 1: {
      ContactPoint c = FaceContact(b, s->ib, -s->normal, a);
      c.normal = s->normal;
      return c;
    }
    default:
      return EdgeContact(a, b, *s);
  }
}

bool Overlap(const BoxShape& a, const BoxShape& b) { return SeparatingAxis(a, b).has_value(); }

std::optional<RayIntersection> Raycast(Vector3 origin, Vector3 dir, const SphereShape& s) {
  Vector3 m = origin - s.center;
  float c = m.SqrMagnitude() - s.radius * s.radius;
  if (c < 0) return std::nullopt;  // starts inside
  float b = Vector3::Dot(m, dir);
  if (b > 0) return std::nullopt;  // outside and pointing away
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  float t = std::max(0.0f, -b - std::sqrt(disc));
  return RayIntersection{t, (origin + dir * t - s.center).Normalized()};
}

std::optional<RayIntersection> Raycast(Vector3 origin, Vector3 dir, const BoxShape& box) {
  Vector3 o = box.ToLocal(origin);
  Vector3 d{Vector3::Dot(dir, box.axis[0]), Vector3::Dot(dir, box.axis[1]), Vector3::Dot(dir, box.axis[2])};
  const Vector3& e = box.halfExtents;
  if (std::fabs(o.x) < e.x && std::fabs(o.y) < e.y && std::fabs(o.z) < e.z) return std::nullopt;
  float tEnter = 0, tExit = 1e30f;
  int enterAxis = -1;
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(d[k]) < 1e-12f) {
      if (std::fabs(o[k]) > e[k]) return std::nullopt;
      continue;
    }
    float t1 = (-e[k] - o[k]) / d[k], t2 = (e[k] - o[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 >= tEnter) tEnter = t1, enterAxis = k;
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }
  // enterAxis stays unset only for a ray starting on the surface and running along it.
  Vector3 nLocal;
  if (enterAxis >= 0) nLocal[enterAxis] = -Sign(d[enterAxis]);
  Vector3 n = box.axis[0] * nLocal.x + box.axis[1] * nLocal.y + box.axis[2] * nLocal.z;
  return RayIntersection{tEnter, n};
}

}  // namespace cc
