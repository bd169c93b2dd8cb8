/*
 * Keeps a list of enabled covers, which they join in OnEnable and leave in OnDisable or OnDestroy,
 * and which Any scans for an active one.
 */
#include "board/BoardCover.h"

#include <algorithm>

namespace cc {

std::vector<BoardCover*> BoardCover::shown_;

void BoardCover::OnEnable() {
  if (std::find(shown_.begin(), shown_.end(), this) == shown_.end()) shown_.push_back(this);
}

void BoardCover::OnDisable() { shown_.erase(std::remove(shown_.begin(), shown_.end(), this), shown_.end()); }

void BoardCover::OnDestroy() { OnDisable(); }

bool BoardCover::Any() {
  for (BoardCover* c : shown_)
    if (c->gameObject()->activeInHierarchy()) return true;
  return false;
}

}  // namespace cc
