/*
 * Ties the colliders and rigid bodies of game objects to a physics world and brings its results
 * back as poses and callbacks. A collider is registered with the current system the first time it
 * is enabled and keeps the id it receives; later enables and disables only switch that entry. Each
 * fixed step pushes changed shapes and poses into the world, advances it, writes moved poses back
 * to the objects, then delivers triggers before contacts. Rigid bodies hold no id of their own:
 * they reach their body through the collider on the same object, and their calls do nothing while
 * either is missing.
 */
#include "physics/Physics.h"

#include <algorithm>

#include "core/World.h"

namespace cc {

namespace {
// The most recently constructed system. Each one remembers its predecessor and restores it on
// destruction, so nested systems have to go in reverse order of construction.
PhysicsSystem* gPhysics = nullptr;

// Exact comparison on purpose: any difference, however small, makes Sync register the collider
// again.
bool SameShape(const ColliderDef& a, const ColliderDef& b) {
  return a.shape == b.shape && a.center == b.center && a.radius == b.radius &&
         a.halfExtents == b.halfExtents && a.isTrigger == b.isTrigger && a.layer == b.layer;
}

Pose PoseOf(const GameObject* o) { return Pose{o->position(), o->rotation(), o->lossyScale()}; }

// Tells one side of the pair; FixedStep calls it twice with the roles swapped. The object is
// checked once, but each component again just before its call, since an earlier callback may have
// destroyed it.
void DeliverTrigger(Collider* self, Collider* other) {
  GameObject* o = self->gameObject();
  if (!o->IsAlive()) return;
  // Index loop: a callback may add components.
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->Hears(Component::kTriggerEnter) && c->IsAlive()) c->OnTriggerEnter(other);
  }
}

void DeliverContact(Collider* self, Collider* other, Vector3 point, Vector3 normal) {
  GameObject* o = self->gameObject();
  if (!o->IsAlive()) return;
  Collision col{other->gameObject(), other, point, normal};
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->Hears(Component::kCollisionEnter) && c->IsAlive()) c->OnCollisionEnter(col);
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Colliders

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

void Collider::Awake() {}

void Collider::OnEnable() {
  PhysicsSystem* ps = PhysicsSystem::Current();
  if (!ps) return;
  if (id_.IsNull()) {
    ps->Register(this);
  } else if (ps->physicsWorld().IsValid(id_)) {
    // The object may have moved while disabled, so the pose goes in before the entry is switched
    // on.
    ps->physicsWorld().SetPose(id_, PoseOf(gameObject()));
    ps->physicsWorld().SetEnabled(id_, true);
  }
}

void Collider::OnDisable() {
  PhysicsSystem* ps = PhysicsSystem::Current();
  if (ps && !id_.IsNull() && ps->physicsWorld().IsValid(id_)) ps->physicsWorld().SetEnabled(id_, false);
}

void Collider::OnDestroy() {
  PhysicsSystem* ps = PhysicsSystem::Current();
  if (ps) ps->Unregister(this);
}

// Once a fixed step has settled the shape, Sync stops comparing it, so a later change of radius,
// size or centre needs this call to be noticed. Trigger flag and layer are passed on at once; the
// shape waits for the next Sync.
void Collider::Refresh() {
  PhysicsSystem* ps = PhysicsSystem::Current();
  if (!ps || id_.IsNull() || !ps->physicsWorld().IsValid(id_)) return;
  ps->physicsWorld().SetTrigger(id_, isTrigger);
  ps->physicsWorld().SetLayer(id_, gameObject()->layer());
  shapeSettled_ = false;
}

ColliderDef SphereCollider::Def() const {
  ColliderDef d;
  d.shape = ColliderShape::Sphere;
  d.center = center;
  d.radius = radius;
  d.isTrigger = isTrigger;
  d.layer = gameObject()->layer();
  // The way back from the world to the component: events and ray hits recover the collider from
  // this pointer.
  d.user = const_cast<SphereCollider*>(this);
  return d;
}

ColliderDef BoxCollider::Def() const {
  ColliderDef d;
  d.shape = ColliderShape::Box;
  d.center = center;
  // The component stores full edge lengths, the shape half of them: a size of 2 gives a half
  // extent of 1.
  d.halfExtents = size * 0.5f;
  d.isTrigger = isTrigger;
  d.layer = gameObject()->layer();
  d.user = const_cast<BoxCollider*>(this);
  return d;
}

// ---------------------------------------------------------------------------------------------------------
// Rigidbody

void Rigidbody::Attach() {
  PhysicsSystem* ps = PhysicsSystem::Current();
  Collider* c = gameObject()->GetComponent<Collider>();
  // If the rigid body is enabled before its collider is registered, nothing happens here and
  // Register attaches it later. Together with the HasBody check this lets either component come
  // first.
  if (!ps || !c || c->id_.IsNull() || !ps->physicsWorld().IsValid(c->id_)) return;
  PhysicsWorld& w = ps->physicsWorld();
  if (!w.HasBody(c->id_)) w.AddBody(c->id_, BodyDef{mass, useGravity, isKinematic});
}

// Runs on disable and again on destroy; the second call finds no body and does nothing.
void Rigidbody::Detach() {
  PhysicsSystem* ps = PhysicsSystem::Current();
  Collider* c = gameObject()->GetComponent<Collider>();
  if (!ps || !c || c->id_.IsNull() || !ps->physicsWorld().IsValid(c->id_)) return;
  if (ps->physicsWorld().HasBody(c->id_)) ps->physicsWorld().RemoveBody(c->id_);
}

void Rigidbody::OnEnable() { Attach(); }
void Rigidbody::OnDisable() { Detach(); }
void Rigidbody::OnDestroy() { Detach(); }

// A null id is the single answer for "no body". A non-null one also proves that a current system
// exists, which is why callers use Current() without checking it.
static ColliderId BodyId(const Rigidbody* rb) {
  PhysicsSystem* ps = PhysicsSystem::Current();
  Collider* c = rb->gameObject()->GetComponent<Collider>();
  if (!ps || !c || c->id().IsNull() || !ps->physicsWorld().IsValid(c->id()) ||
      !ps->physicsWorld().HasBody(c->id()))
    return {};
  return c->id();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  ColliderId id = BodyId(this);
  if (id.IsNull()) return;
  // A continuous force counts for one fixed step per call: a force of 50 becomes an impulse of 50
  // * 0.02 = 1.
  PhysicsSystem::Current()->physicsWorld().AddImpulse(
      id, mode == ForceMode::Impulse ? force : force * GameTime::kFixedDeltaTime);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  ColliderId id = BodyId(this);
  if (id.IsNull()) return;
  // An impulse torque acts fully at the next step: spread it as if applied over that one step.
  PhysicsSystem::Current()->physicsWorld().AddTorque(
      id, mode == ForceMode::Impulse ? torque / GameTime::kFixedDeltaTime : torque);
}

Vector3 Rigidbody::velocity() const {
  ColliderId id = BodyId(this);
  return id.IsNull() ? Vector3{} : PhysicsSystem::Current()->physicsWorld().Velocity(id);
}

void Rigidbody::SetVelocity(Vector3 v) {
  ColliderId id = BodyId(this);
  if (!id.IsNull()) PhysicsSystem::Current()->physicsWorld().SetVelocity(id, v);
}

Vector3 Rigidbody::angularVelocity() const {
  ColliderId id = BodyId(this);
  return id.IsNull() ? Vector3{} : PhysicsSystem::Current()->physicsWorld().AngularVelocity(id);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Stored even without a body, so that a later Attach picks it up.
  isKinematic = kinematic;
  ColliderId id = BodyId(this);
  if (!id.IsNull()) PhysicsSystem::Current()->physicsWorld().SetKinematic(id, kinematic);
}

// ---------------------------------------------------------------------------------------------------------
// System

PhysicsSystem::PhysicsSystem(World& world) : previous_(gPhysics) {
  gPhysics = this;
  // The hook holds a bare this, so the system must stay alive for as long as the world runs fixed
  // steps.
  world.fixedHooks.push_back([this] { FixedStep(); });
}

PhysicsSystem::~PhysicsSystem() {
  // Colliders may outlive the system; with a null id they no longer refer to its world and can
  // register afresh.
  for (Collider* c : colliders_) c->id_ = ColliderId{};
  gPhysics = previous_;
}

PhysicsSystem* PhysicsSystem::Current() { return gPhysics; }

void PhysicsSystem::Register(Collider* c) {
  c->id_ = world_.AddCollider(c->Def(), PoseOf(c->gameObject()), true);
  c->poseVersion_ = c->gameObject()->poseVersion();
  c->shapeSettled_ = false;
  colliders_.push_back(c);
  // Covers a rigid body enabled before this collider. Attach looks the collider up by id_, so the
  // id must already be set.
  if (Rigidbody* rb = c->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
    rb->Attach();
}

void PhysicsSystem::Unregister(Collider* c) {
  if (!c->id_.IsNull() && world_.IsValid(c->id_)) world_.RemoveCollider(c->id_);
  c->id_ = ColliderId{};
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

// Only a fixed step passes true and ends the watch on a shape. A raycast passes false, so one made
// between AddComponent and the setting of its fields does not freeze a half-configured collider.
void PhysicsSystem::Sync(bool settleShapes) {
  for (Collider* c : colliders_) {
    // A shape changed after the collider was registered (fields set right after AddComponent, say).
    if (!c->shapeSettled_) {
      c->shapeSettled_ = settleShapes;
      if (ColliderDef def = c->Def(); !SameShape(def, world_.Def(c->id_))) {
        // Both answers are read before the removal, because the old id is of no use afterwards.
        // The new entry gets a new id, and its body is built again from the Rigidbody's fields.
        bool enabled = world_.IsEnabled(c->id_);
        bool hadBody = world_.HasBody(c->id_);
        world_.RemoveCollider(c->id_);
        c->id_ = world_.AddCollider(def, PoseOf(c->gameObject()), enabled);
        if (hadBody)
          if (Rigidbody* rb = c->gameObject()->GetComponent<Rigidbody>()) rb->Attach();
        c->poseVersion_ = c->gameObject()->poseVersion();
        // AddCollider was given the current pose, so the check below has nothing left to do.
        continue;
      }
    }
    uint64_t v = c->gameObject()->poseVersion();
    if (v != c->poseVersion_) {
      world_.SetPose(c->id_, PoseOf(c->gameObject()));
      c->poseVersion_ = v;
    }
  }
}

void PhysicsSystem::FixedStep() {
  Sync(true);
  const StepEvents& ev = world_.Step(GameTime::kFixedDeltaTime);
  for (ColliderId id : ev.moved) {
    auto* c = static_cast<Collider*>(world_.User(id));
    const Pose& p = world_.GetPose(id);
    c->gameObject()->SetPosition(p.position);
    c->gameObject()->SetRotation(p.rotation);
    // Writing the pose back counts as a change of the object; taking over its version keeps the
    // next Sync from pushing the same pose in again.
    c->poseVersion_ = c->gameObject()->poseVersion();
  }
  // Copy first: a callback may add or remove colliders, which invalidates the step's lists.
  std::vector<std::pair<Collider*, Collider*>> triggers;
  triggers.reserve(ev.triggers.size());
  for (const TriggerEvent& t : ev.triggers)
    triggers.emplace_back(static_cast<Collider*>(world_.User(t.a)), static_cast<Collider*>(world_.User(t.b)));
  struct C {
    Collider *a, *b;
    Vector3 p, n;
  };
  std::vector<C> contacts;
  contacts.reserve(ev.contacts.size());
  for (const ContactEvent& e : ev.contacts)
    contacts.push_back(C{static_cast<Collider*>(world_.User(e.a)), static_cast<Collider*>(world_.User(e.b)),
                         e.point, e.normal});
  // Both sides of a pair are told. World::Destroy defers removal, so a collider destroyed by an
  // earlier callback can still be reached here, and the delivery skips its object if that is no
  // longer alive.
  for (auto& [a, b] : triggers) {
    DeliverTrigger(a, b);
    DeliverTrigger(b, a);
  }
  for (auto& c : contacts) {
    DeliverContact(c.a, c.b, c.p, c.n);
    // The second side gets the normal reversed, so each sees it relative to itself.
    DeliverContact(c.b, c.a, c.p, -c.n);
  }
}

std::optional<RayHit> PhysicsSystem::Raycast(const Ray& ray, uint32_t layerMask) const {
  // Poses may have moved since the last step; the world reads the cached ones, so sync first.
  auto* self = const_cast<PhysicsSystem*>(this);
  self->Sync(false);
  auto hit = self->world_.Raycast(ray.origin, ray.direction, layerMask);
  if (!hit) return std::nullopt;
  auto* c = static_cast<Collider*>(hit->user);
  return RayHit{c, c->gameObject(), hit->point, hit->distance};
}

namespace Physics {
std::optional<RayHit> Raycast(const Ray& ray, uint32_t layerMask) {
  PhysicsSystem* ps = PhysicsSystem::Current();
  // Without a current system every ray simply misses.
  if (!ps) return std::nullopt;
  return ps->Raycast(ray, layerMask);
}
}  // namespace Physics

}  // namespace cc
