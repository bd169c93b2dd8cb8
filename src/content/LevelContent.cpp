/*
 * Turns the text of a levels file into a LevelContent, or gives up at the first problem with a
 * message and no partial result. LoadLevelContent fetches the text and hands it to
 * ParseLevelContent, which passes each list element to ReadRecord and then checks the top-level
 * fields. ReadRecord knows only its own record, so its messages carry no position; the caller puts
 * the file name and index in front. The levels and boards lists grow together, so one index means
 * the same record in both.
 */
#include "content/LevelContent.h"

#include <nlohmann/json.hpp>

#include "content/BoardContent.h"

namespace cc {

namespace {
using nlohmann::json;

constexpr int kMaxMoves = 999;
constexpr int kMaxGoal = 9999;

// Ties a JSON key to the member it fills, so one loop can check and store all the goals through
// out.*g.field.
struct GoalField {
  const char* key;
  int LevelGoalData::*field;
};
// ReadRecord uses this table twice, to recognise keys and to read values, so a goal colour without
// a row here is refused as an unknown field.
const GoalField kGoalFields[] = {
    {"anyCarColorRequired", &LevelGoalData::anyCarColorRequired},
    {"carColorRequiredRed", &LevelGoalData::carColorRequiredRed},
    {"carColorRequiredBlue", &LevelGoalData::carColorRequiredBlue},
    {"carColorRequiredYellow", &LevelGoalData::carColorRequiredYellow},
    {"carColorRequiredGreen", &LevelGoalData::carColorRequiredGreen},
    {"carColorRequiredPurple", &LevelGoalData::carColorRequiredPurple},
};

// Goes by how the number is written: 6 passes, while 6.0 is parsed as floating point and is
// refused.
bool IsWholeNumber(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// A plain file name, so a record cannot reach outside the content folder.
bool IsBoardFileName(const std::string& name) {
  const std::string ext = ".json";
  // The length test comes first so that the subtraction cannot wrap; it also refuses a bare
  // ".json", which has no stem.
  if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) return false;
  // Only the stem is scanned: "board-wide.json" checks "board-wide". A dot or slash there fails,
  // so "../x.json" and "a.b.json" are both refused.
  for (size_t i = 0; i + ext.size() < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  }
  return true;
}

// Checks one record; returns an empty string or the problem.
std::string ReadRecord(const json& r, LevelGoalData& out, std::string& board) {
  if (!r.is_object()) return "must be an object of goal fields";
  for (auto& [key, value] : r.items()) {
    bool known = key == "totalMovesInLevel" || key == "iconFolderPath" || key == "note" || key == "board" ||
                 key == "target";
    for (const GoalField& g : kGoalFields) known = known || key == g.key;
    if (!known) return "unknown field '" + key + "'";
    (void)value;
  }
  if (!r.contains("totalMovesInLevel")) return "has no totalMovesInLevel (the move budget)";
  const json& moves = r["totalMovesInLevel"];
  // The range is tested as long long before the value is narrowed to int; otherwise 4294967297
  // could narrow to 1 and pass.
  if (!IsWholeNumber(moves) || moves.get<long long>() < 1 || moves.get<long long>() > kMaxMoves)
    return "totalMovesInLevel must be a whole number from 1 to " + std::to_string(kMaxMoves);
  out.totalMovesInLevel = moves.get<int>();
  if (r.contains("iconFolderPath")) {
    if (!r["iconFolderPath"].is_string()) return "iconFolderPath must be a string";
    out.iconFolderPath = r["iconFolderPath"].get<std::string>();
  }
  if (r.contains("note") && !r["note"].is_string()) return "note must be a string";
  // The designers' target win rate, read by the level tool; the game does not use it.
  if (r.contains("target") &&
      (!r["target"].is_number() || r["target"].get<double>() < 0 || r["target"].get<double>() > 100))
    return "target must be a win rate from 0 to 100 (per cent)";
  if (r.contains("board")) {
    const json& b = r["board"];
    if (!b.is_string() || !IsBoardFileName(b.get<std::string>()))
      return "board must name a .json file in the content folder (letters, digits, '-' and '_')";
    board = b.get<std::string>();
  }
  bool anyGoal = false;
  for (const GoalField& g : kGoalFields) {
    // A goal left out keeps the value LevelGoalData gave it and does not count towards anyGoal.
    if (!r.contains(g.key)) continue;
    const json& v = r[g.key];
    if (!IsWholeNumber(v) || v.get<long long>() < 0 || v.get<long long>() > kMaxGoal)
      return std::string(g.key) + " must be a whole number from 0 to " + std::to_string(kMaxGoal);
    out.*g.field = v.get<int>();
    // An explicit 0 is valid but is no goal: red 0 with blue 8 passes, red 0 alone is refused
    // below.
    anyGoal = anyGoal || out.*g.field > 0;
  }
  if (!anyGoal) return "has no goal above 0 (a level needs at least one colour or any-colour goal)";
  return "";
}
}  // namespace

std::optional<LevelContent> ParseLevelContent(const std::string& text, const std::string& fileName,
                                              std::string& error) {
  json j;
  if (!ParseContentObject(text, fileName, "the top level must be an object with a \"levels\" list", j, error))
    return std::nullopt;
  LevelContent content;
  // Refusing an empty list here also keeps levels.size() - 1 in the startLevel message from
  // wrapping.
  if (!j.contains("levels") || !j["levels"].is_array() || j["levels"].empty()) {
    error = fileName + ": levels: must be a non-empty list of goal records";
    return std::nullopt;
  }
  const json& levels = j["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelGoalData record;
    std::string board;
    if (std::string problem = ReadRecord(levels[i], record, board); !problem.empty()) {
      error = fileName + ": levels[" + std::to_string(i) + "]: " + problem;
      return std::nullopt;
    }
    // Both lists are pushed even when the record names no board; skipping the empty name would
    // shift every later board onto the wrong record.
    content.levels.push_back(record);
    content.boards.push_back(board);
  }
  if (j.contains("startLevel")) {
    const json& s = j["startLevel"];
    // With three records, 0 to 2 are accepted and 3 is refused. The size is cast so that the
    // comparison stays signed.
    if (!IsWholeNumber(s) || s.get<long long>() < 0 ||
        s.get<long long>() >= static_cast<long long>(levels.size())) {
      error = fileName + ": startLevel: must be the index of a record, from 0 to " +
              std::to_string(levels.size() - 1);
      return std::nullopt;
    }
    content.startLevel = s.get<int>();
  }
  // Runs last, so a faulty record or startLevel is reported before a misspelt top-level key.
  for (auto& [key, value] : j.items()) {
    (void)value;
    if (key != "levels" && key != "startLevel") {
      error = fileName + ": unknown field '" + key + "'";
      return std::nullopt;
    }
  }
  return content;
}

std::optional<LevelContent> LoadLevelContent(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadContentFile(path, text, error)) return std::nullopt;
  return ParseLevelContent(text, path, error);
}

}  // namespace cc
