// GameObject and Component: the scene tree, transforms, activation and the component callbacks.
//
// A scene object has a transform (local position, orientation and scale under its parent), a name, a tag,
// a layer, an own active flag and components. Components receive the lifecycle callbacks in the order the
// engine documents (docs/engine.md): Awake once when the object first becomes active in the hierarchy,
// OnEnable, Start before the first Update, Update, LateUpdate, OnDisable, OnDestroy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Math.h"
#include "core/Object.h"

namespace cc {

class GameObject;
class World;
class Collider;
struct Collision;
class Routine;
struct RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  // Copies the designer-visible state (fields and the enabled flag); lifecycle state starts fresh.
  Component(const Component& other) : Object(other), enabled_(other.enabled_), callbacks_(other.callbacks_) {}
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  bool IsAlive() const override;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Whether Start has run.
  bool started() const { return started_; }

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics events; delivered even while the component is disabled.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Frame routines owned by this component: the body runs at once up to its first wait. Stopped when the
  // object is deactivated or removed; a disabled component's routines keep running.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle& handle);
  void StopAllCoroutines();

  // Timed calls: fn runs after `delay` seconds of game time (repeating every `rate` seconds if rate > 0).
  // They keep running while the object is inactive and are cancelled when it is removed.
  void Invoke(std::function<void()> fn, float delay);
  void InvokeRepeating(std::function<void()> fn, float delay, float rate);
  void CancelInvoke();
  bool IsInvoking() const;

  // Copy of this component (same dynamic type); see Behaviour<T>.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // The concrete type of a component made from Behaviour<T>, null for the others: lets a lookup of a
  // final type compare one pointer instead of walking the type hierarchy.
  virtual const void* TypeKey() const { return nullptr; }

  // Which of the per-frame callbacks a component's type overrides. The frame calls only those: most
  // components of a scene have none, and an empty virtual call per component per phase adds up.
  // The physics events likewise go only to the components that hear them.
  enum Callbacks : uint8_t {
    kUpdate = 1,
    kLateUpdate = 2,
    kFixedUpdate = 4,
    kTriggerEnter = 8,
    kCollisionEnter = 16,
    kAllCallbacks = 31
  };
  template <class T>
  static constexpr uint8_t CallbacksOf() {
    uint8_t f = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)>)
      f |= kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>)
      f |= kCollisionEnter;
    return f;
  }
  bool Hears(Callbacks callback) const { return (callbacks_ & callback) != 0; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool removed_ = false;
  uint8_t callbacks_ = kAllCallbacks;  // set from the concrete type by AddComponent; copied by clones
};

// Base for game components: supplies cloning by copy construction.
template <class Derived>
class Behaviour : public Component {
 public:
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  static const void* KeyOfType() { return &kTypeKey; }
  const void* TypeKey() const override { return &kTypeKey; }

 private:
  static constexpr char kTypeKey = 0;
};

// The component as a T, or null. A final Behaviour type is told by its key; the rest need dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Behaviour<T>, T>)
    return c->TypeKey() == Behaviour<T>::KeyOfType() ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int i) const { return children_[i]; }
  // Re-parents keeping the world pose (worldPositionStays) or the local pose.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  GameObject* Find(const std::string& childName) const;  // direct child by name
  GameObject* root();
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // --- activation ---
  bool activeSelf() const { return activeSelf_; }
  // Destroy was called: the object goes at the end of the frame.
  bool removalRequested() const { return removalRequested_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- identity ---
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  // --- transform ---
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  // Turns so forward points at target, up as close to worldUp as possible.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  const Matrix4x4& localToWorldMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  // Changes whenever this object's world pose may have changed (for caches such as colliders); reading it
  // brings the pose up to date.
  uint64_t poseVersion() const;
  // Bumped whenever any object is made or removed, moves to another parent, is activated or deactivated
  // in the hierarchy, or gains a component: for passes over the tree (the interface layout) that need
  // redo nothing while the tree keeps its shape.
  static uint64_t TreeVersion();
  static void NoteTreeChange();

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->callbacks_ = Component::CallbacksOf<T>();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object first, then its descendants depth first (inactive ones too when includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

 private:
  friend class World;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->removed_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (GameObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void InvalidatePose();
  void UpdateActiveInHierarchy(std::vector<GameObject*>& activated, std::vector<GameObject*>& deactivated);

  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once the object is in a world and activated
  bool inWorld_ = false;
  bool removalRequested_ = false;
  bool dontDestroyOnLoad_ = false;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  mutable Matrix4x4 worldMatrix_;
  mutable Quaternion worldRotation_;
  mutable bool worldDirty_ = true;
  mutable uint64_t poseVersion_ = 1;
};

// Shows or hides an object, or a component's object, that may be missing (a template left out of a scene,
// a gone reference).
inline void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
template <class T>
void SetShown(const Ref<T>& o, bool shown) {
  if (!o) return;
  if constexpr (std::is_same_v<T, GameObject>)
    o->SetActive(shown);
  else
    o->gameObject()->SetActive(shown);
}
inline void SetShown(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const Ref<GameObject>& o : objects) SetShown(o, shown);
}

}  // namespace cc
