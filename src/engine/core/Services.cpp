/*
 * A linear table of services that keeps one entry per key by overwriting in place; a lookup treats
 * an entry whose owner has gone as absent, even before DropGone erases it.
 */
#include "core/Services.h"

#include <algorithm>

namespace cc {

void Services::Set(KeyT key, void* s, Object* owner) {
  for (Entry& e : entries_)
    if (e.key == key) {
      e.service = s;
      e.owner = owner;
      // Clears what an earlier Own stored here; Own calls Hold after Set, so its new object
      // survives this.
      e.held.reset();
      return;
    }
  entries_.push_back({key, s, owner, nullptr});
}

void Services::Unset(KeyT key, const void* s) {
  std::erase_if(entries_, [&](const Entry& e) { return e.key == key && e.service == s; });
}

void Services::Hold(KeyT key, std::shared_ptr<void> held) {
  for (Entry& e : entries_)
    if (e.key == key) e.held = std::move(held);
}

void* Services::Get(KeyT key) const {
  for (const Entry& e : entries_)
    if (e.key == key) return (!e.owner.IsSet() || e.owner) ? e.service : nullptr;
  return nullptr;
}

void Services::DropGone() {
  std::erase_if(entries_, [](const Entry& e) { return e.owner.IsSet() && !e.owner; });
}

}  // namespace cc
