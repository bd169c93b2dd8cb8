// MetaScene: the match around the level in the level scene: the opponent search panel that opens it, the
// opponent's badge on the game screen, and on the result panel the rank ladder with its gift panels, the
// reward overlay and the next-match buttons.
#pragma once

#include "content/LevelSceneContext.h"

namespace cc {

// Builds after the level interface (it takes the result panel and its buttons from the interface manager).
void BuildMetaInterface(World& world, LevelSceneContext& ctx);

}  // namespace cc
