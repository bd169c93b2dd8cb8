// PhysicsWorld: colliders, rigid bodies, the fixed collision step and ray casts.
//
// The world owns every collider; callers hold a ColliderId, a small handle that knows when its collider
// has been removed. Each collider belongs to an owner (a scene object) that sets its world pose before
// a step; a rigid body, when present, is attached to one collider and shares its pose.
//
// Which pairs report (checked at every Step):
// - A pair is considered only when both colliders are enabled, their layers collide (SetLayerCollision)
//   and at least one of the two carries a body. Two colliders without bodies never report, whether
//   triggers or not: a trigger on a static object meets only bodies.
// - If either collider is a trigger the pair reports trigger-enter (kinematic against kinematic too);
//   otherwise it reports contact-enter with the first contact point.
// - Enter fires at the first step in which the pair overlaps. A pair that already overlaps when one of
//   its colliders is created, enabled, given or stripped of a body, or switched between trigger and
//   solid fires at the next step. Removing or disabling sends nothing; a pair that separates can enter
//   again later.
// - Events come out ordered by the pair's creation order (older collider first within a pair, then by
//   the older collider's age, then the younger's), so a replay delivers them the same way.
//
// Bodies: kinematic bodies are moved only by their owner's poses (tweens); dynamic ones are integrated
// here and their new poses written back (StepEvents::moved). Dynamic bodies are pushed out of the solids
// they touch (no bounce, no friction): enough for coins to land on a board, not a general simulator.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/FixedStep.h"
#include "base/Math.h"
#include "physics/Collision.h"

namespace cc {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
constexpr float kMaxAngularSpeed = 50.0f;
constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;

enum class ColliderShape : uint8_t { Sphere, Box };

struct ColliderDef {
  ColliderShape shape = ColliderShape::Sphere;
  // Offset of the shape's centre in the owner's space: scaled and rotated with the owner.
  Vector3 center;
  // Sphere: scaled by the largest of the owner's scale components.
  float radius = 0.5f;
  // Box: scaled per axis; the box turns with the owner's rotation.
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  bool isTrigger = false;
  int layer = 0;
  // Whatever the caller wants back in events and hits (typically its collider component).
  void* user = nullptr;
};

// An owner's world pose. Scale is the lossy world scale; its sign is ignored.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  friend bool operator==(const Pose&, const Pose&) = default;
};

struct BodyDef {
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
};

struct ColliderId {
  uint32_t slot = 0;  // 0 is the null handle
  uint32_t generation = 0;
  bool IsNull() const { return slot == 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

struct TriggerEvent {
  ColliderId a, b;
};

struct ContactEvent {
  ColliderId a, b;
  Vector3 point;   // world position of the first contact point
  Vector3 normal;  // from a towards b
};

struct StepEvents {
  std::vector<TriggerEvent> triggers;
  std::vector<ContactEvent> contacts;
  // Every enabled dynamic body: its owner should take GetPose as its new world pose.
  std::vector<ColliderId> moved;
};

struct RaycastHit {
  ColliderId collider;
  void* user = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

class PhysicsWorld {
 public:
  PhysicsWorld();

  // Colliders. Handles of removed colliders are rejected by every call but IsValid (programmer error).
  ColliderId AddCollider(const ColliderDef& def, const Pose& pose = {}, bool enabled = true);
  void RemoveCollider(ColliderId id);
  bool IsValid(ColliderId id) const;
  void SetEnabled(ColliderId id, bool enabled);
  bool IsEnabled(ColliderId id) const;
  // Cheap when the pose is unchanged, so owners may set it before every step.
  void SetPose(ColliderId id, const Pose& pose);
  const Pose& GetPose(ColliderId id) const;
  void SetTrigger(ColliderId id, bool isTrigger);
  void SetLayer(ColliderId id, int layer);
  const ColliderDef& Def(ColliderId id) const;
  void* User(ColliderId id) const { return Def(id).user; }

  // Layer matrix, symmetric; every pair of layers collides until told otherwise.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Bodies, addressed by the collider they are attached to.
  void AddBody(ColliderId id, const BodyDef& def = {});
  void RemoveBody(ColliderId id);
  bool HasBody(ColliderId id) const;
  void SetKinematic(ColliderId id, bool isKinematic);
  void SetUseGravity(ColliderId id, bool useGravity);
  void SetMass(ColliderId id, float mass);
  Vector3 Velocity(ColliderId id) const;
  void SetVelocity(ColliderId id, Vector3 v);
  Vector3 AngularVelocity(ColliderId id) const;
  void SetAngularVelocity(ColliderId id, Vector3 w);
  // Both act at the next step, then are used up: an impulse changes velocity by impulse / mass; a torque
  // changes angular velocity by I⁻¹·torque·dt (world inertia of the collider's shape). Ignored on
  // kinematic bodies.
  void AddImpulse(ColliderId id, Vector3 impulse);
  void AddTorque(ColliderId id, Vector3 torque);

  // One fixed step: integrate dynamic bodies, find overlaps, push dynamic bodies out, report enters.
  // The events stay valid until the next Step.
  const StepEvents& Step(float dt = kFixedDeltaTime);

  // Nearest enabled collider on the mask's layers along an unlimited ray (direction need not be unit;
  // a zero direction hits nothing). Triggers are hit like solids, so press targets may be triggers;
  // the layer matrix plays no part. A collider containing the origin is not hit. Equal distances go to
  // the older collider. Brings the shapes it reads up to date with their poses.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, uint32_t layerMask);

  size_t ColliderCount() const { return liveCount_; }

 private:
  struct Body {
    BodyDef def;
    Vector3 velocity, angularVelocity;
    Vector3 pendingImpulse, pendingTorque;
  };
  struct Pair {
    uint64_t key;  // older serial in the high half
    uint32_t slotA, slotB;
    uint32_t epochA, epochB;
    bool trigger;
    ContactPoint contact;
  };
  struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    bool enabled = false;
    bool shapeDirty = true;
    ColliderDef def;
    Pose pose;
    std::optional<Body> body;
    uint32_t serial = 0;  // creation order, never reused: orders pairs and events
    uint32_t epoch = 0;   // bumped when existing pairs must enter again
    SphereShape sphere;
    BoxShape box;
    Aabb bounds;
    uint32_t shapeStamp = 0;  // counts the shape's recomputations
    uint32_t queryStamp = 0;
    // A body's pairs with statics from its last query (staticPairPool_[at, at + count)), still right
    // while neither its shape nor the statics (staticsVersion_) have changed since: a probe at rest does
    // not search the grid again.
    uint32_t staticPairsAt = 0, staticPairsCount = 0;
    uint32_t staticPairsShape = 0, staticPairsVersion = 0;
  };
  static constexpr uint64_t kNoCell = ~uint64_t{0};
  struct GridCell {
    uint64_t key = kNoCell;
    uint32_t head = 0;  // 1 + index of the cell's first link, 0 for none
  };
  struct GridLink {
    uint32_t slot;
    uint32_t next;  // 1 + index of the next link in the cell, 0 for none
  };

  Slot& Get(ColliderId id);
  const Slot& Get(ColliderId id) const;
  Body& GetBody(ColliderId id);
  const Body& GetBody(ColliderId id) const;
  void MembershipChanged() { membershipDirty_ = staticGridDirty_ = true; }
  void RefreshShape(Slot& s);
  static void ComputeShape(const Slot& s, SphereShape& sphere, BoxShape& box, Aabb& bounds);
  void RebuildLists();
  void RebuildStaticGrid();
  GridCell& FindCell(uint64_t key);
  void Integrate(Slot& s, float dt);
  void FindPairs();
  // Pairs among sweep_[begin, end), and between two such ranges, each ordered by left edge.
  void SweepWithin(size_t begin, size_t end);
  void SweepAcross(size_t a, size_t aEnd, size_t b, size_t bEnd);
  void QueryStatics(uint32_t bodySlot);
  void SearchStatics(uint32_t bodySlot);
  void CompactStaticPairPool();
  void TestPair(uint32_t a, uint32_t b);
  void ResolveDynamic();
  void EmitEvents();

  std::vector<Slot> slots_;  // slots_[0] is the unused null slot
  std::vector<uint32_t> freeSlots_;
  size_t liveCount_ = 0;
  uint32_t nextSerial_ = 1;
  uint32_t layerMatrix_[kLayerCount];

  bool membershipDirty_ = true;
  bool staticGridDirty_ = true;
  std::vector<uint32_t> bodySlots_, staticSlots_;
  // The statics that some body can meet sit in a uniform grid, rebuilt only when one of them changes;
  // those too big for it are kept aside and tested against every body.
  std::vector<uint32_t> gridStatics_;
  std::vector<float> staticSizes_;
  std::vector<GridCell> gridCells_;  // hash table of the occupied cells
  size_t gridMask_ = 0;
  int gridShift_ = 60;  // 64 - log2 of the table's size
  std::vector<GridLink> gridLinks_;
  std::vector<uint32_t> oversized_;
  float cellsPerUnit_ = 1.0f;    // 1 / the cells' size
  uint32_t staticLayers_ = 0;    // layers of the statics in the grid
  uint32_t staticsVersion_ = 1;  // bumped whenever a query against the statics may find other pairs
  uint32_t queryStamp_ = 0;
  // The bodies' cached pairs with statics, emptied when the statics change. A body that queries again
  // appends its new finds and leaves its old ones as garbage, swept out once it is half the pool.
  std::vector<Pair> staticPairPool_, poolScratch_;
  size_t stalePooledPairs_ = 0;

  struct SweepBody {
    Aabb bounds;
    uint32_t slot;
  };
  std::vector<uint64_t> sweepKeys_;
  std::vector<SweepBody> sweep_;
  std::vector<Pair> pairs_, previousPairs_, sortedPairs_;
  std::vector<std::pair<uint64_t, uint32_t>> pairOrder_;
  StepEvents events_;
};

}  // namespace cc
