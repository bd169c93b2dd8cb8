// LevelContent: the levels' goal records (content/levels.json), read and checked.
//
//   {"startLevel": 0,
//    "levels": [{"totalMovesInLevel": 15, "carColorRequiredRed": 6},
//               {"totalMovesInLevel": 18, "carColorRequiredBlue": 8, "board": "board-wide.json"}, ...]}
//
// A record may name the board file (in the content folder) it is played on; one that names none is played on
// board.json.
// Each record takes the LevelGoalData field names; goals left out are 0. A record must have a positive move
// budget and at least one goal above 0, or the game would start a level that cannot be shown or won; such a
// file is refused with a message naming the file, the record and the problem (exit status 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/LevelGoalData.h"

namespace cc {

struct LevelContent {
  int startLevel = 0;  // seeds "level" on first launch
  std::vector<LevelGoalData> levels;
  std::vector<std::string> boards;  // per record: its board file's name, or empty for board.json
};

std::optional<LevelContent> ParseLevelContent(const std::string& text, const std::string& fileName,
                                              std::string& error);
std::optional<LevelContent> LoadLevelContent(const std::string& path, std::string& error);

}  // namespace cc
