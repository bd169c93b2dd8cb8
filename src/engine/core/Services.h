// Services: the scene's shared parts, found by type. A component offers itself (usually in Awake) under its
// own type or an interface it implements, and withdraws as it goes; a scene load drops every service whose
// owner did not survive it. The game's `X::instance` accessors (ServiceRef) read this table, so there is no
// game-wide pointer to go stale.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/Object.h"

namespace cc {

class Services {
 public:
  // Offers s as the service of type T (replacing an earlier one). owner is the object whose life the
  // service shares; a service that is itself an object passes nothing.
  template <class T>
  void Provide(T* s, Object* owner = nullptr) {
    Object* life = owner;
    if constexpr (std::is_base_of_v<Object, T>)
      if (!life) life = s;
    Set(Key<T>(), s, life);
  }
  // Withdraws s if it is still the service of type T.
  template <class T>
  void Withdraw(const T* s) {
    Unset(Key<T>(), s);
  }
  template <class T>
  T* Find() const {
    return static_cast<T*>(Get(Key<T>()));
  }
  // A service the table itself owns, made on first use and kept for the table's life (state that belongs
  // to the running game rather than to one scene object).
  template <class T>
  T& Own() {
    if (T* t = Find<T>()) return *t;
    auto held = std::make_shared<T>();
    T* t = held.get();
    Set(Key<T>(), t, nullptr);
    Hold(Key<T>(), std::move(held));
    return *t;
  }
  // Drops the services whose owners are gone (after a scene's objects were removed).
  void DropGone();
  void Clear() { entries_.clear(); }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  using KeyT = const void*;
  template <class T>
  static KeyT Key() {
    static const char key = 0;
    return &key;
  }
  struct Entry {
    KeyT key;
    void* service;
    Ref<Object> owner;           // unset: lives as long as the table
    std::shared_ptr<void> held;  // what Own made
  };
  void Hold(KeyT key, std::shared_ptr<void> held);
  void Set(KeyT key, void* s, Object* owner);
  void Unset(KeyT key, const void* s);
  void* Get(KeyT key) const;
  std::vector<Entry> entries_;
};

}  // namespace cc
