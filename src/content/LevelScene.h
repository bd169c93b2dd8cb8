// LevelScene: builds the scenes of the program from content. Build index 0 is the boot scene, index 1
// the level scene with the board, the cars' templates, the managers and the interface.
#pragma once

#include <map>
#include <string>

#include "content/BoardContent.h"
#include "content/LevelContent.h"
#include "content/LevelSceneContext.h"
#include "core/World.h"

namespace cc {

// Loads the content files (levels.json, board.json and every board a record names) and registers the
// scenes; returns an error message (exit status 2) or empty.
std::string RegisterContentScenes(World& world);
// Registers the boot and level scenes over content already loaded (tests give their own goal records):
// every record is played on the one board.
void RegisterLevelScenes(World& world, BoardContent board, LevelContent levels);
// The same with a board per file name; "" is board.json, the board of records that name none and of the
// tutorial.
using BoardSet = std::map<std::string, BoardContent>;
void RegisterLevelScenes(World& world, BoardSet boards, LevelContent levels);
// The record a fresh level scene plays, as the goal manager will choose it from the saved "level".
int RecordToPlay(const LevelContent& levels);

}  // namespace cc
