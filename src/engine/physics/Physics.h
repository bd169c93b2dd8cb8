// Physics components: colliders and rigid bodies on scene objects, backed by a PhysicsWorld.
//
// The scene's PhysicsSystem keeps each collider's world pose in step with its object before every fixed
// step, runs the step, writes dynamic bodies back, and delivers the step's enter events: every
// trigger-enter, then every contact-enter, to every component of both objects (disabled ones too).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Camera.h"
#include "core/GameObject.h"
#include "physics/PhysicsWorld.h"

namespace cc {

class Rigidbody;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}
  bool isTrigger = false;
  Vector3 center;

  Rigidbody* attachedRigidbody() const;
  ColliderId id() const { return id_; }
  // The shape as the physics world takes it.
  virtual ColliderDef Def() const = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Re-reads isTrigger and the shape after a change at run time. Fields set right after AddComponent
  // need no call: the shape is read again up to the first fixed step after the collider was added.
  void Refresh();

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  ColliderId id_;
  uint64_t poseVersion_ = 0;
  bool shapeSettled_ = false;  // the shape has been read at a fixed step since it was added or refreshed
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderDef Def() const override;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<SphereCollider>(*this);
  }
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};
  ColliderDef Def() const override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<BoxCollider>(*this); }
};

enum class ForceMode { Force, Impulse };

// A body on the same object as its collider.
class Rigidbody final : public Behaviour<Rigidbody> {
 public:
  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Force mode: acts over the next fixed step (angular velocity += I^-1 * torque * dt); Impulse: at once.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void SetKinematic(bool kinematic);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  void Attach();
  void Detach();
};

// What OnCollisionEnter receives.
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other collider
  Vector3 point;                     // first contact point, world
  Vector3 normal;
};

struct RayHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 point;
  float distance = 0;
};

// The collision layer of the current world.
class PhysicsSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem();
  static PhysicsSystem* Current();
  PhysicsWorld& physicsWorld() { return world_; }

  void FixedStep();
  std::optional<RayHit> Raycast(const Ray& ray, uint32_t layerMask) const;

 private:
  friend class Collider;
  void Register(Collider* c);
  void Unregister(Collider* c);
  // Brings every collider's pose (and, until a fixed step has settled it, its shape) up to date with its
  // object.
  void Sync(bool settleShapes);
  PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  PhysicsSystem* previous_ = nullptr;
};

namespace Physics {
// Nearest hit of an unlimited ray against the layers of the mask.
std::optional<RayHit> Raycast(const Ray& ray, uint32_t layerMask);
}  // namespace Physics

}  // namespace cc
