/*
 * Objects form a tree of raw parent and child pointers and own their components. Local position,
 * rotation and scale are the stored truth; world values are derived on demand and cached until the
 * object or an ancestor moves. Activation works in two passes: flags are updated through the
 * subtree first, then the world runs the callbacks for the objects that changed. Coroutines and
 * delayed calls are handed to the world, with the component as their owner.
 */
#include "core/GameObject.h"

#include <algorithm>

#include "core/World.h"

namespace cc {

// ---------------------------------------------------------------------------------------------------------
// Component

bool Component::IsAlive() const {
  return Object::IsAlive() && !removed_ && gameObject_ && gameObject_->IsAlive();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // In these cases just the flag is stored, and no callback runs from here.
  if (!gameObject_ || !gameObject_->activeInHierarchy_ || !awoken_ || removed_) return;
  World& w = World::Get();
  if (enabled && !enableCalled_) {
    // Set before the callback so that a component disabling itself inside OnEnable still gets its
    // OnDisable.
    enableCalled_ = true;
    OnEnable();
    w.QueueStart(this);
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return World::Get().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
  World::Get().StopRoutine(handle);
  handle.Reset();
}

void Component::StopAllCoroutines() { World::Get().StopRoutinesOf(this); }

void Component::Invoke(std::function<void()> fn, float delay) {
  // The last argument is the repeat rate; a single call passes 0.
  World::Get().AddInvoke(this, std::move(fn), delay, 0);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  World::Get().AddInvoke(this, std::move(fn), delay, rate);
}

void Component::CancelInvoke() { World::Get().CancelInvokes(this); }
bool Component::IsInvoking() const { return World::Get().HasInvokes(this); }

// ---------------------------------------------------------------------------------------------------------
// GameObject

namespace {
// Rises when objects are created, components attached, parents changed or activity flipped, so the
// result of a tree walk can be kept while the number stays the same.
uint64_t gTreeVersion = 1;
}

uint64_t GameObject::TreeVersion() { return gTreeVersion; }
void GameObject::NoteTreeChange() { ++gTreeVersion; }

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  NoteTreeChange();
}
GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  // Taken before the move below, which leaves c empty.
  Component* raw = c.get();
  components_.push_back(std::move(c));
  NoteTreeChange();
  if (inWorld_) World::Get().OnComponentAdded(raw);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Looks at direct children only and returns the first match, so siblings with equal names hide
// those after them.
GameObject* GameObject::Find(const std::string& childName) const {
  for (GameObject* c : children_)
    if (c->name() == childName) return c;
  return nullptr;
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

void GameObject::SetAsFirstSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin(), this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The world pose has to be read before the parent changes, since these getters go through
  // parent_. Reading it also leaves this object clean, so InvalidatePose below does not return
  // early.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  World::NoteHierarchyChange();
  NoteTreeChange();
  // The new parent may itself be dirty, and a clean child under a dirty parent would miss later
  // moves; this marks the whole subtree dirty.
  InvalidatePose();
  if (worldPositionStays) {
    // Works only now that parent_ is the new one, because the setter converts the world position
    // into that parent's space.
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5. Where the parent's
    // scale is 0 the world value is kept, as no local scale could restore it.
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  if (inWorld_ && IsAlive()) {
    // Callbacks wait until the flags of the whole subtree are settled, so they see a consistent
    // tree. Objects going inactive are handled before those waking up.
    std::vector<GameObject*> activated, deactivated;
    UpdateActiveInHierarchy(activated, deactivated);
    World& w = World::Get();
    w.DeactivateSubtree(this, deactivated);
    for (GameObject* o : activated) w.RunAwakeEnable(o);
  }
}

void GameObject::UpdateActiveInHierarchy(std::vector<GameObject*>& activated,
                                         std::vector<GameObject*>& deactivated) {
  // Reads the parent's cached flag, so parents must be updated before their children, as the
  // recursion below does. An object with activeSelf_ set stays inactive under an inactive parent.
  bool should = activeSelf_ && IsAlive() && (parent_ ? parent_->activeInHierarchy_ : true);
  if (should != activeInHierarchy_) {
    activeInHierarchy_ = should;
    NoteTreeChange();
    (should ? activated : deactivated).push_back(this);
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activated, deactivated);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Outside the world the wish is only recorded in activeSelf_.
  if (!inWorld_ || !IsAlive()) return;
  std::vector<GameObject*> activated, deactivated;
  // Objects of a scene still being built become active when the build completes.
  if (parent_ == nullptr || parent_->activeInHierarchy_ || !active)
    UpdateActiveInHierarchy(activated, deactivated);
  World& w = World::Get();
  w.DeactivateSubtree(this, deactivated);
  for (GameObject* o : activated) w.RunAwakeEnable(o);
}

// --- transform ---

// An object is made clean only through its parent (localToWorldMatrix cleans the chain above it first), so a
// dirty object's whole subtree is dirty already; and nobody has read its version since it became dirty, since
// reading the version makes it clean. Moving it again therefore has nothing to do, which keeps a car moved
// every frame from walking its models, wheels and inactive parts each time.
void GameObject::InvalidatePose() {
  if (worldDirty_) return;
  worldDirty_ = true;
  ++poseVersion_;
  for (GameObject* c : children_) c->InvalidatePose();
}

uint64_t GameObject::poseVersion() const {
  // Brings the matrix up to date first: InvalidatePose raises the version only for a clean object,
  // so without this a second move after a read would go unnoticed.
  localToWorldMatrix();
  return poseVersion_;
}

void GameObject::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  InvalidatePose();
}
void GameObject::SetLocalRotation(Quaternion q) {
  // Normalised because Inverse and the matrix are meant for unit rotations, and callers may pass
  // products with rounding errors.
  localRotation_ = q.Normalized();
  InvalidatePose();
}
void GameObject::SetLocalScale(Vector3 s) {
  localScale_ = s;
  InvalidatePose();
}

const Matrix4x4& GameObject::localToWorldMatrix() const {
  if (worldDirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
      // The parent stands on the left so that a point goes through the local transform first. The
      // call also cleans the chain of ancestors.
      worldMatrix_ = parent_->localToWorldMatrix() * local;
      // Kept beside the matrix, where rotation is mixed with scale. Normalising stops rounding
      // errors from growing down a deep chain.
      worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
    } else {
      worldMatrix_ = local;
      worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
  }
  return worldMatrix_;
}

Vector3 GameObject::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  // The fourth column of the matrix holds the translation.
  return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

Quaternion GameObject::rotation() const {
  localToWorldMatrix();
  return worldRotation_;
}

Vector3 GameObject::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies scales axis by axis and ignores rotations, so under a rotated parent with uneven
  // scale the result is an approximation.
  for (GameObject* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 GameObject::InverseTransformPoint(Vector3 p) const {
  // Undo the chain: world -> parent local -> own local.
  Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  // Undoes the transform in reverse order: translation, then rotation, then scale. For an
  // unrotated root at x = 10 with scale 2, world x = 14 becomes (14 - 10) / 2 = 2. An axis with
  // zero scale has no inverse and gives 0.
  Vector3 d = localRotation_.Inverse() * (local - localPosition_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(d.x, localScale_.x), div(d.y, localScale_.y), div(d.z, localScale_.z)};
}

void GameObject::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void GameObject::SetRotation(Quaternion q) {
  // The world rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void GameObject::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (d.SqrMagnitude() == 0) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace cc
