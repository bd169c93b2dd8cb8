// The board's clouds (CloudScene.cpp; the cover they are shown by is CloudCover.h).
#pragma once

#include "content/LevelSceneContext.h"
#include "core/ClipPlayer.h"

namespace cc {

// A clip player with "CloudsIn" (the puffs pop in one after another) and "CloudsOut" (they part sideways
// off the board), over a CloudCover.
ClipPlayer* BuildClouds(World& world);

}  // namespace cc
