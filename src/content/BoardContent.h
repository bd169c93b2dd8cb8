// BoardContent: the designer data of the level scene's board (content/board.json), read and checked.
// A file that is malformed or inconsistent is refused with a message naming the file, the place and the
// problem; the game then stops with exit status 2.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"

namespace cc {

struct CellContent {
  int kind = 0;      // GridData::GridTypes value
  Vector2 position;  // x, z
  int tutorialLevel = 0;
};

struct BoardContent {
  float cellSpacing = 9;
  float probeRadius = 0.75f;
  float centreRadius = 0.75f;
  float linkRadius = 5;
  float pressTargetSize = 8.8f;
  std::vector<Color32> carColors;   // indexed by car level 0..5
  std::vector<Color32> lineColors;  // indexed by car level 0..5
  std::vector<Color32> gridIndicationColors;
  std::vector<CellContent> cells;
  std::vector<std::vector<int>> columns;
};

// Where content files live: $CARCHAIN_CONTENT_DIR, else an installed program's share/carchain/content (which
// the shell names with SetInstalledContentDir), else the source tree's folder.
std::string ContentDir();
void SetInstalledContentDir(std::string dir);
// Reads a content file whole; on failure returns false with error naming the file.
bool ReadContentFile(const std::string& path, std::string& text, std::string& error);
// Parses a content file's text, whose top level must be an object; on failure returns false and sets error to
// "FILE:LINE:COLUMN: problem", or "FILE: " + notAnObject.
bool ParseContentObject(const std::string& text, const std::string& fileName, const std::string& notAnObject,
                        nlohmann::json& out, std::string& error);
// Parses and checks a board file's text; on failure returns nullopt and sets error to
// "FILE: PLACE: problem".
std::optional<BoardContent> ParseBoardContent(const std::string& text, const std::string& fileName,
                                              std::string& error);
std::optional<BoardContent> LoadBoardContent(const std::string& path, std::string& error);

}  // namespace cc
