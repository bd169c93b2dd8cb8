// PhysicsWorld: the fixed step (integration, broadphase, narrowphase, enter events) and ray casts.
//
// Only pairs with a body can report, so the step never looks at two statics together: bodies are swept
// against each other along x, layer by layer, and each body queries a uniform grid (cells found by
// hashing) that holds the statics some body can meet. A board keeps a hundred and more statics (centres,
// press targets) and about a hundred bodies (links, probes, cars); the grid is rebuilt only when a static
// or the set of bodies changes, which on a board is almost never.
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace cc {
namespace {

constexpr int kMaxCellsPerStatic = 64;
constexpr int kMaxCellsPerQuery = 64;
constexpr float kCoordLimit = 1e6f;
constexpr int32_t kCellBias = 1 << 20;

// cellsPerUnit is at most 1000, so the scaled coordinate fits an int32 before the final clamp.
int32_t CellCoord(float v, float cellsPerUnit) {
  if (std::isnan(v)) return 0;  // Clamp lets NaN through, and its cast to an integer is undefined
  float c = Mathf::Clamp(v, -kCoordLimit, kCoordLimit) * cellsPerUnit;
  auto i = static_cast<int32_t>(c);
  if (static_cast<float>(i) > c) --i;  // the cast truncates; cells are floored
  return Mathf::Clamp(i, -kCellBias, kCellBias - 1);
}

uint64_t CellKey(int32_t x, int32_t y, int32_t z) {
  return (static_cast<uint64_t>(x + kCellBias) << 42) | (static_cast<uint64_t>(y + kCellBias) << 21) |
         static_cast<uint64_t>(z + kCellBias);
}

struct CellRange {
  int32_t lo[3], hi[3];
  int64_t Count() const { return int64_t{hi[0] - lo[0] + 1} * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1); }
};

CellRange CellsOf(const Aabb& b, float cellsPerUnit) {
  CellRange r;
  for (int k = 0; k < 3; ++k) {
    r.lo[k] = CellCoord(b.min[k], cellsPerUnit);
    r.hi[k] = CellCoord(b.max[k], cellsPerUnit);
  }
  return r;
}

// Bits of a float that order as unsigned integers the way the floats order (both zeros as one).
uint32_t OrderedBits(float f) {
  // memcpy rather than std::bit_cast, which the web build's standard library lacks.
  f += 0.0f;
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u & 0x80000000u ? ~u : u | 0x80000000u;
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

PhysicsWorld::PhysicsWorld() : slots_(1) {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), kAllLayers);
}

// ---- Colliders -------------------------------------------------------------------------------------

PhysicsWorld::Slot& PhysicsWorld::Get(ColliderId id) {
  assert(IsValid(id) && "stale or null collider handle");
  return slots_[id.slot];
}

const PhysicsWorld::Slot& PhysicsWorld::Get(ColliderId id) const {
  assert(IsValid(id) && "stale or null collider handle");
  return slots_[id.slot];
}

bool PhysicsWorld::IsValid(ColliderId id) const {
  return id.slot != 0 && id.slot < slots_.size() && slots_[id.slot].alive &&
         slots_[id.slot].generation == id.generation;
}

ColliderId PhysicsWorld::AddCollider(const ColliderDef& def, const Pose& pose, bool enabled) {
  assert(def.layer >= 0 && def.layer < kLayerCount);
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.alive = true;
  s.enabled = enabled;
  s.def = def;
  s.pose = pose;
  s.serial = nextSerial_++;
  ++liveCount_;
  MembershipChanged();
  return {index, generation};
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
  Slot& s = Get(id);
  s.alive = false;
  s.body.reset();
  ++s.generation;
  freeSlots_.push_back(id.slot);
  --liveCount_;
  MembershipChanged();
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  Slot& s = Get(id);
  if (s.enabled == enabled) return;
  s.enabled = enabled;
  ++s.epoch;
  MembershipChanged();
}

bool PhysicsWorld::IsEnabled(ColliderId id) const { return Get(id).enabled; }

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
  Slot& s = Get(id);
  if (s.pose == pose) return;
  s.pose = pose;
  s.shapeDirty = true;
  if (!s.body && s.enabled) staticGridDirty_ = true;
}

const Pose& PhysicsWorld::GetPose(ColliderId id) const { return Get(id).pose; }

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
  Slot& s = Get(id);
  if (s.def.isTrigger == isTrigger) return;
  s.def.isTrigger = isTrigger;
  ++s.epoch;
  staticGridDirty_ = true;  // pairs with statics change kind
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  assert(layer >= 0 && layer < kLayerCount);
  Slot& s = Get(id);
  if (s.def.layer == layer) return;
  s.def.layer = layer;
  staticGridDirty_ = true;  // the layers of statics, and which statics a body meets
}

const ColliderDef& PhysicsWorld::Def(ColliderId id) const { return Get(id).def; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  if (collide) {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  } else {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  }
  staticGridDirty_ = true;  // which statics some body can meet
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (layerMatrix_[a] >> b) & 1u; }

// ---- Bodies ----------------------------------------------------------------------------------------

PhysicsWorld::Body& PhysicsWorld::GetBody(ColliderId id) {
  Slot& s = Get(id);
  assert(s.body && "collider has no body");
  return *s.body;
}

const PhysicsWorld::Body& PhysicsWorld::GetBody(ColliderId id) const {
  const Slot& s = Get(id);
  assert(s.body && "collider has no body");
  return *s.body;
}

void PhysicsWorld::AddBody(ColliderId id, const BodyDef& def) {
  assert(def.mass > 0);
  Slot& s = Get(id);
  assert(!s.body && "collider already has a body");
  s.body = Body{def, {}, {}, {}, {}};
  ++s.epoch;
  MembershipChanged();
}

void PhysicsWorld::RemoveBody(ColliderId id) {
  Slot& s = Get(id);
  if (!s.body) return;
  s.body.reset();
  ++s.epoch;
  MembershipChanged();
}

bool PhysicsWorld::HasBody(ColliderId id) const { return Get(id).body.has_value(); }
void PhysicsWorld::SetKinematic(ColliderId id, bool k) { GetBody(id).def.isKinematic = k; }
void PhysicsWorld::SetUseGravity(ColliderId id, bool g) { GetBody(id).def.useGravity = g; }

void PhysicsWorld::SetMass(ColliderId id, float mass) {
  assert(mass > 0);
  GetBody(id).def.mass = mass;
}

Vector3 PhysicsWorld::Velocity(ColliderId id) const { return GetBody(id).velocity; }
void PhysicsWorld::SetVelocity(ColliderId id, Vector3 v) { GetBody(id).velocity = v; }
Vector3 PhysicsWorld::AngularVelocity(ColliderId id) const { return GetBody(id).angularVelocity; }

void PhysicsWorld::SetAngularVelocity(ColliderId id, Vector3 w) {
  GetBody(id).angularVelocity = Vector3::ClampMagnitude(w, kMaxAngularSpeed);
}

void PhysicsWorld::AddImpulse(ColliderId id, Vector3 impulse) { GetBody(id).pendingImpulse += impulse; }
void PhysicsWorld::AddTorque(ColliderId id, Vector3 torque) { GetBody(id).pendingTorque += torque; }

// ---- Shapes ----------------------------------------------------------------------------------------

void PhysicsWorld::ComputeShape(const Slot& s, SphereShape& sphere, BoxShape& box, Aabb& bounds) {
  const Pose& p = s.pose;
  // Most shapes sit on their owner's origin: no offset to turn.
  Vector3 center = p.position;
  if (s.def.center != Vector3::Zero()) center += p.rotation * Vector3::Scale(p.scale, s.def.center);
  if (s.def.shape == ColliderShape::Sphere) {
    sphere = {center, s.def.radius * MaxAbs(p.scale)};
    bounds = sphere.Bounds();
  } else {
    box.center = center;
    box.axis[0] = p.rotation * Vector3::Right();
    box.axis[1] = p.rotation * Vector3::Up();
    box.axis[2] = p.rotation * Vector3::Forward();
    box.halfExtents = Vector3::Scale(Abs(p.scale), Abs(s.def.halfExtents));
    bounds = box.Bounds();
  }
}

void PhysicsWorld::RefreshShape(Slot& s) {
  if (!s.shapeDirty) return;
  ComputeShape(s, s.sphere, s.box, s.bounds);
  s.shapeDirty = false;
  ++s.shapeStamp;
}

void PhysicsWorld::RebuildLists() {
  bodySlots_.clear();
  staticSlots_.clear();
  bodySlots_.reserve(liveCount_);
  staticSlots_.reserve(liveCount_);
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (!s.alive || !s.enabled) continue;
    (s.body ? bodySlots_ : staticSlots_).push_back(i);
  }
  membershipDirty_ = false;
}

void PhysicsWorld::RebuildStaticGrid() {
  oversized_.clear();
  staticLayers_ = 0;
  ++staticsVersion_;  // every body's finds among the statics are out of date
  staticPairPool_.clear();
  stalePooledPairs_ = 0;
  // Only statics on a layer that some body meets can ever pair: the others (ray targets, say) stay out
  // of the grid, their shapes left for a ray cast to bring up to date.
  uint32_t bodyReach = 0;
  for (uint32_t i : bodySlots_) bodyReach |= layerMatrix_[slots_[i].def.layer];
  gridStatics_.clear();
  staticSizes_.clear();
  gridStatics_.reserve(staticSlots_.size());
  staticSizes_.reserve(staticSlots_.size());
  for (uint32_t i : staticSlots_) {
    Slot& s = slots_[i];
    if (!((bodyReach >> s.def.layer) & 1u)) continue;
    RefreshShape(s);
    gridStatics_.push_back(i);
    staticSizes_.push_back(MaxAbs(s.bounds.max - s.bounds.min));
    staticLayers_ |= 1u << s.def.layer;
  }
  // Cells twice as big as a typical static put it in one or two cells along each axis (in two to eight
  // when just as big), and keep each query short.
  float cellSize = 1.0f;
  if (!staticSizes_.empty()) {
    auto mid = staticSizes_.begin() + staticSizes_.size() / 2;
    std::nth_element(staticSizes_.begin(), mid, staticSizes_.end());
    cellSize = std::max(2.0f * *mid, 1e-3f);
  }
  cellsPerUnit_ = 1.0f / cellSize;
  // Each cell's statics form a list threaded through gridLinks_, its head found by hashing the cell.
  // Inserting from the youngest static down leaves every list ordered by slot.
  size_t entries = 0;
  for (uint32_t i : gridStatics_) {
    CellRange r = CellsOf(slots_[i].bounds, cellsPerUnit_);
    if (r.Count() > kMaxCellsPerStatic)
      oversized_.push_back(i);
    else
      entries += static_cast<size_t>(r.Count());
  }
  size_t capacity = 16;
  gridShift_ = 60;
  while (capacity < 2 * entries) {
    capacity *= 2;
    --gridShift_;
  }
  gridCells_.assign(capacity, GridCell{});
  gridMask_ = capacity - 1;
  gridLinks_.clear();
  gridLinks_.reserve(entries);
  for (size_t n = gridStatics_.size(); n-- > 0;) {
    CellRange r = CellsOf(slots_[gridStatics_[n]].bounds, cellsPerUnit_);
    if (r.Count() > kMaxCellsPerStatic) continue;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
      for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
        for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
          const uint64_t key = CellKey(x, y, z);
          GridCell& cell = FindCell(key);
          cell.key = key;
          gridLinks_.push_back({gridStatics_[n], cell.head});
          cell.head = static_cast<uint32_t>(gridLinks_.size());
        }
  }
  staticGridDirty_ = false;
}

PhysicsWorld::GridCell& PhysicsWorld::FindCell(uint64_t key) {
  // Open addressing with linear probing in a table kept at most half full. A cell that no static covers
  // comes back as the free slot where it would go: its list is empty.
  // The product's top bits hash every bit of the key (its low bits would ignore the x coordinate).
  size_t at = static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> gridShift_);
  while (gridCells_[at].key != key && gridCells_[at].key != kNoCell) at = (at + 1) & gridMask_;
  return gridCells_[at];
}

// ---- Step ------------------------------------------------------------------------------------------

void PhysicsWorld::Integrate(Slot& s, float dt) {
  Body& b = *s.body;
  const Pose& p = s.pose;
  b.velocity += b.pendingImpulse / b.def.mass;
  if (b.def.useGravity) b.velocity += kGravity * dt;

  if (b.pendingTorque.SqrMagnitude() > 0) {
    // Principal moments of the collider's solid shape at its current scale, in the owner's frame.
    Vector3 inertia;
    if (s.def.shape == ColliderShape::Sphere) {
      float r = s.def.radius * MaxAbs(p.scale);
      float i = 0.4f * b.def.mass * r * r;
      inertia = {i, i, i};
    } else {
      Vector3 e = Vector3::Scale(Abs(p.scale), Abs(s.def.halfExtents));
      float m3 = b.def.mass / 3.0f;
      inertia = {m3 * (e.y * e.y + e.z * e.z), m3 * (e.x * e.x + e.z * e.z), m3 * (e.x * e.x + e.y * e.y)};
    }
    Vector3 local = p.rotation.Inverse() * b.pendingTorque;
    for (int k = 0; k < 3; ++k) local[k] = inertia[k] > 1e-12f ? local[k] / inertia[k] : 0.0f;
    b.angularVelocity += (p.rotation * local) * dt;
  }
  b.angularVelocity = Vector3::ClampMagnitude(b.angularVelocity, kMaxAngularSpeed);
  b.pendingImpulse = {};
  b.pendingTorque = {};

  // Bodies turn about their shape's centre; the owner's position follows from it.
  Vector3 offset = Vector3::Scale(p.scale, s.def.center);
  Vector3 center = p.position + p.rotation * offset + b.velocity * dt;
  Quaternion q = p.rotation;
  Vector3 w = b.angularVelocity * (0.5f * dt);
  Quaternion spin = Quaternion{w.x, w.y, w.z, 0} * q;
  q = Quaternion{q.x + spin.x, q.y + spin.y, q.z + spin.z, q.w + spin.w}.Normalized();
  s.pose.rotation = q;
  s.pose.position = center - q * offset;
  s.shapeDirty = true;
}

void PhysicsWorld::TestPair(uint32_t ia, uint32_t ib) {
  const Slot* a = &slots_[ia];
  const Slot* b = &slots_[ib];
  if (!LayersCollide(a->def.layer, b->def.layer)) return;
  if (a->serial > b->serial) {
    std::swap(a, b);
    std::swap(ia, ib);
  }
  bool trigger = a->def.isTrigger || b->def.isTrigger;
  bool sa = a->def.shape == ColliderShape::Sphere, sb = b->def.shape == ColliderShape::Sphere;
  std::optional<ContactPoint> c;
  if (sa && sb && trigger) {
    if (Overlap(a->sphere, b->sphere)) c = ContactPoint{};
  } else if (sa && sb) {
    c = Collide(a->sphere, b->sphere);
  } else if (sa) {
    c = Collide(a->sphere, b->box);
  } else if (sb) {
    c = Collide(a->box, b->sphere);
  } else if (trigger) {
    if (Overlap(a->box, b->box)) c = ContactPoint{};
  } else {
    c = Collide(a->box, b->box);
  }
  if (!c) return;
  pairs_.push_back({(uint64_t{a->serial} << 32) | b->serial, ia, ib, a->epoch, b->epoch, trigger, *c});
}

void PhysicsWorld::QueryStatics(uint32_t bodySlot) {
  Slot& body = slots_[bodySlot];
  const bool pooled = body.staticPairsVersion == staticsVersion_;
  if (pooled && body.staticPairsShape == body.shapeStamp) {
    auto from = staticPairPool_.begin() + body.staticPairsAt;
    pairs_.insert(pairs_.end(), from, from + body.staticPairsCount);
    return;
  }
  if (pooled) stalePooledPairs_ += body.staticPairsCount;
  const size_t first = pairs_.size();
  SearchStatics(bodySlot);
  body.staticPairsAt = static_cast<uint32_t>(staticPairPool_.size());
  body.staticPairsCount = static_cast<uint32_t>(pairs_.size() - first);
  staticPairPool_.insert(staticPairPool_.end(), pairs_.begin() + static_cast<std::ptrdiff_t>(first),
                         pairs_.end());
  body.staticPairsVersion = staticsVersion_;
  body.staticPairsShape = body.shapeStamp;
}

void PhysicsWorld::CompactStaticPairPool() {
  if (stalePooledPairs_ < 64 || 2 * stalePooledPairs_ < staticPairPool_.size()) return;
  poolScratch_.clear();
  for (uint32_t i : bodySlots_) {
    Slot& s = slots_[i];
    if (s.staticPairsVersion != staticsVersion_) continue;
    auto from = staticPairPool_.begin() + s.staticPairsAt;
    s.staticPairsAt = static_cast<uint32_t>(poolScratch_.size());
    poolScratch_.insert(poolScratch_.end(), from, from + s.staticPairsCount);
  }
  std::swap(staticPairPool_, poolScratch_);
  stalePooledPairs_ = 0;
}

void PhysicsWorld::SearchStatics(uint32_t bodySlot) {
  if (++queryStamp_ == 0) {
    for (Slot& s : slots_) s.queryStamp = 0;
    queryStamp_ = 1;
  }
  const Aabb bounds = slots_[bodySlot].bounds;
  auto visit = [&](uint32_t i) {
    Slot& s = slots_[i];
    if (s.queryStamp == queryStamp_) return;
    s.queryStamp = queryStamp_;
    if (s.bounds.Overlaps(bounds)) TestPair(bodySlot, i);
  };
  CellRange r = CellsOf(bounds, cellsPerUnit_);
  if (r.Count() > kMaxCellsPerQuery) {
    for (uint32_t i : gridStatics_) visit(i);
    return;
  }
  for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
    for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
      for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
        for (uint32_t link = FindCell(CellKey(x, y, z)).head; link != 0; link = gridLinks_[link - 1].next)
          visit(gridLinks_[link - 1].slot);
      }
  for (uint32_t i : oversized_) visit(i);
}

void PhysicsWorld::FindPairs() {
  pairs_.clear();
  // Bodies are swept layer by layer, and only layers that collide are swept against each other: on a
  // board the links, probes and cars share their cells' columns but each meets only its own kind. Within
  // a layer bodies are ordered by their left edge, then slot, one integer holding both; the sweep reads
  // a packed copy of their bounds, not the whole slot.
  uint32_t start[kLayerCount + 1] = {};
  for (uint32_t i : bodySlots_) ++start[slots_[i].def.layer + 1];
  for (int l = 0; l < kLayerCount; ++l) start[l + 1] += start[l];
  uint32_t fill[kLayerCount];
  std::copy(start, start + kLayerCount, fill);
  sweepKeys_.resize(bodySlots_.size());
  for (uint32_t i : bodySlots_)
    sweepKeys_[fill[slots_[i].def.layer]++] = uint64_t{OrderedBits(slots_[i].bounds.min.x)} << 32 | i;
  sweep_.clear();
  sweep_.reserve(bodySlots_.size());
  uint32_t present = 0;
  for (int l = 0; l < kLayerCount; ++l) {
    if (start[l] == start[l + 1]) continue;
    present |= 1u << l;
    std::sort(sweepKeys_.begin() + start[l], sweepKeys_.begin() + start[l + 1]);
  }
  for (uint64_t key : sweepKeys_) {
    const auto i = static_cast<uint32_t>(key);
    sweep_.push_back({slots_[i].bounds, i});
  }
  for (int a = 0; a < kLayerCount; ++a) {
    if (!((present >> a) & 1u)) continue;
    if (LayersCollide(a, a)) SweepWithin(start[a], start[a + 1]);
    for (int b = a + 1; b < kLayerCount; ++b)
      if (((present >> b) & 1u) && LayersCollide(a, b))
        SweepAcross(start[a], start[a + 1], start[b], start[b + 1]);
  }
  CompactStaticPairPool();
  // A body whose layer meets no static's layer would have every static refused by TestPair: skip the
  // query (on a board the cars meet only cars, and only probes meet the static centres).
  for (uint32_t i : bodySlots_)
    if (layerMatrix_[slots_[i].def.layer] & staticLayers_) QueryStatics(i);
}

void PhysicsWorld::SweepWithin(size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const SweepBody& bi = sweep_[i];
    for (size_t j = i + 1; j < end && sweep_[j].bounds.min.x <= bi.bounds.max.x; ++j)
      if (bi.bounds.Overlaps(sweep_[j].bounds)) TestPair(bi.slot, sweep_[j].slot);
  }
}

void PhysicsWorld::SweepAcross(size_t a, size_t aEnd, size_t b, size_t bEnd) {
  // Whichever of the two lists' next bodies comes first meets the other list's bodies from there on.
  auto scan = [this](size_t i, size_t j, size_t end) {
    const SweepBody& bi = sweep_[i];
    for (; j < end && sweep_[j].bounds.min.x <= bi.bounds.max.x; ++j)
      if (bi.bounds.Overlaps(sweep_[j].bounds)) TestPair(bi.slot, sweep_[j].slot);
  };
  while (a < aEnd && b < bEnd) {
    if (sweepKeys_[a] < sweepKeys_[b])
      scan(a++, b, bEnd);
    else
      scan(b++, a, aEnd);
  }
}

void PhysicsWorld::ResolveDynamic() {
  auto invMass = [](const Slot& s) {
    return s.body && !s.body->def.isKinematic ? 1.0f / s.body->def.mass : 0.0f;
  };
  for (const Pair& p : pairs_) {
    if (p.trigger) continue;
    Slot& a = slots_[p.slotA];
    Slot& b = slots_[p.slotB];
    float wa = invMass(a), wb = invMass(b);
    float w = wa + wb;
    if (w == 0) continue;
    Vector3 n = p.contact.normal;
    if (p.contact.depth > 0) {
      Vector3 push = n * (p.contact.depth / w);
      a.pose.position -= push * wa;
      b.pose.position += push * wb;
      a.shapeDirty = a.shapeDirty || wa > 0;
      b.shapeDirty = b.shapeDirty || wb > 0;
    }
    // Stop the approach along the normal; separating motion is left alone.
    Vector3 va = wa > 0 ? a.body->velocity : Vector3{};
    Vector3 vb = wb > 0 ? b.body->velocity : Vector3{};
    float approach = Vector3::Dot(vb - va, n);
    if (approach >= 0) continue;
    float j = -approach / w;
    if (wa > 0) a.body->velocity -= n * (j * wa);
    if (wb > 0) b.body->velocity += n * (j * wb);
  }
}

void PhysicsWorld::EmitEvents() {
  // Each pair is found once, so keys are unique: sort them with their indices, then gather the pairs,
  // which moves far less than sorting the pairs themselves.
  pairOrder_.clear();
  pairOrder_.reserve(pairs_.size());
  for (uint32_t n = 0; n < pairs_.size(); ++n) pairOrder_.emplace_back(pairs_[n].key, n);
  std::sort(pairOrder_.begin(), pairOrder_.end());
  sortedPairs_.clear();
  sortedPairs_.reserve(pairs_.size());
  for (const auto& [key, n] : pairOrder_) sortedPairs_.push_back(pairs_[n]);
  std::swap(pairs_, sortedPairs_);
  size_t k = 0;
  for (const Pair& p : pairs_) {
    while (k < previousPairs_.size() && previousPairs_[k].key < p.key) ++k;
    bool persists = k < previousPairs_.size() && previousPairs_[k].key == p.key &&
                    previousPairs_[k].epochA == p.epochA && previousPairs_[k].epochB == p.epochB;
    if (persists) continue;
    ColliderId a{p.slotA, slots_[p.slotA].generation}, b{p.slotB, slots_[p.slotB].generation};
    if (p.trigger)
      events_.triggers.push_back({a, b});
    else
      events_.contacts.push_back({a, b, p.contact.point, p.contact.normal});
  }
  std::swap(pairs_, previousPairs_);
}

const StepEvents& PhysicsWorld::Step(float dt) {
  events_.triggers.clear();
  events_.contacts.clear();
  events_.moved.clear();
  if (membershipDirty_) RebuildLists();
  for (uint32_t i : bodySlots_) {
    Slot& s = slots_[i];
    if (!s.body->def.isKinematic) Integrate(s, dt);
    RefreshShape(s);
  }
  if (staticGridDirty_) RebuildStaticGrid();
  FindPairs();
  ResolveDynamic();
  EmitEvents();
  for (uint32_t i : bodySlots_) {
    Slot& s = slots_[i];
    if (s.body->def.isKinematic) continue;
    RefreshShape(s);
    events_.moved.push_back({i, s.generation});
  }
  return events_;
}

// ---- Ray casts -------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, uint32_t layerMask) {
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0) return std::nullopt;
  std::optional<RaycastHit> best;
  uint32_t bestSerial = 0;
  for (uint32_t i = 1; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.alive || !s.enabled || !((layerMask >> s.def.layer) & 1u)) continue;
    RefreshShape(s);  // owners may have moved since the last step: use the pose as it is now
    auto hit = s.def.shape == ColliderShape::Sphere ? cc::Raycast(origin, dir, s.sphere)
                                                    : cc::Raycast(origin, dir, s.box);
    if (!hit) continue;
    if (best &&
        (hit->distance > best->distance || (hit->distance == best->distance && s.serial > bestSerial)))
      continue;
    best =
        RaycastHit{{i, s.generation}, s.def.user, origin + dir * hit->distance, hit->normal, hit->distance};
    bestSerial = s.serial;
  }
  return best;
}

}  // namespace cc
