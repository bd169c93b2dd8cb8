/*
 * Looks the level service up afresh on each call, caching nothing.
 */
#include "board/LevelLink.h"

#include "core/World.h"

namespace cc {

LevelLink* LevelLink::Current() {
  // The existence test comes first, so teardown without a world yields null.
  return World::Exists() ? World::Get().services().Find<LevelLink>() : nullptr;
}

}  // namespace cc
