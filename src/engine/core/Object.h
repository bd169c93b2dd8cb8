// Object: the base of everything that lives in a scene (scene objects and components), and Ref<T>,
// the reference game code holds to one.
//
// An object is alive until its removal is carried out. Its memory (the record) stays valid after that
// until the scene that owned it is unloaded, so reading and writing a removed record is safe; a Ref
// tells whether its object still exists (`if (ref)`), like a handle that knows when its object is gone.
// Asking stays safe even after the record has been freed: a Ref also remembers its object's liveness slot
// and that slot's generation, which changes when the record is freed.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace cc {

namespace detail {
class RefBase;
// One generation counter per liveness slot; a slot is reused, with a new generation, once its record is
// freed.
inline std::vector<uint32_t>& SlotGenerations() {
  static std::vector<uint32_t> generations;
  return generations;
}
uint32_t AcquireSlot();
void ReleaseSlot(uint32_t slot);
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // False once the object's removal has been carried out (for a component: also once its scene object is
  // gone).
  virtual bool IsAlive() const { return alive_; }
  uint64_t InstanceId() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

 protected:
  friend class World;
  void MarkRemoved() { alive_ = false; }

 private:
  friend class detail::RefBase;
  uint32_t slot_;
  uint32_t generation_;
  uint64_t id_;
  bool alive_ = true;
  std::string name_;
};

namespace detail {
// While a clone is being made, every Ref copied registers here so the clone can redirect it.
struct CloneContext {
  std::vector<RefBase*> refs;
};
extern thread_local CloneContext* gCloneContext;

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* p) { Set(p); }
  RefBase(const RefBase& o) : ptr_(o.ptr_), slot_(o.slot_), generation_(o.generation_) {
    if (gCloneContext) gCloneContext->refs.push_back(this);
  }
  RefBase& operator=(const RefBase& o) {
    ptr_ = o.ptr_;
    slot_ = o.slot_;
    generation_ = o.generation_;
    return *this;
  }
  Object* raw() const { return ptr_; }
  void Redirect(Object* p) { Set(p); }
  // The record is still allocated (its scene has not been unloaded since).
  bool RecordExists() const { return ptr_ && SlotGenerations()[slot_] == generation_; }

 protected:
  // Takes the liveness slot from a Ref of another type without touching the record.
  void CopyFrom(const RefBase& o) {
    ptr_ = o.ptr_;
    slot_ = o.slot_;
    generation_ = o.generation_;
  }
  void Set(Object* p) {
    ptr_ = p;
    slot_ = p ? p->slot_ : 0;
    generation_ = p ? p->generation_ : 0;
  }
  Object* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};
}  // namespace detail

// A reference to a scene object or component. `if (ref)` is true while the object exists; `->` reaches the
// record even after removal (it stays valid until its scene is unloaded). Cloning redirects Refs that point
// inside the cloned hierarchy to the copies.
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    CopyFrom(o);
    ptr_ = static_cast<T*>(o.get());
    if (detail::gCloneContext) detail::gCloneContext->refs.push_back(this);
  }
  Ref(const Ref& o) = default;
  Ref& operator=(const Ref& o) = default;
  Ref& operator=(T* p) {
    Set(p);
    return *this;
  }

  T* get() const { return static_cast<T*>(ptr_); }
  // Reaching through a Ref to an object that is gone is a stale handle (a check written `IsSet()` where
  // `if (ref)` was meant): debug builds stop there.
  T* operator->() const {
    assert(!ptr_ || (RecordExists() && ptr_->IsAlive()));
    return get();
  }
  T& operator*() const {
    assert(!ptr_ || (RecordExists() && ptr_->IsAlive()));
    return *get();
  }
  // True while the object exists (not removed); false, without touching it, once its record is freed.
  explicit operator bool() const { return RecordExists() && ptr_->IsAlive(); }
  bool IsSet() const { return ptr_ != nullptr; }
  void Reset() { Set(nullptr); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Ref& a, const T* b) { return a.ptr_ == b; }
};

}  // namespace cc
