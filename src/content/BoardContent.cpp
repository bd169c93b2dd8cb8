/*
 * Finds the content folder, reads content files, and turns the board's JSON text into a checked
 * BoardContent or a single error message. ParseBoardContent takes numbers and colours first, then
 * the cells, then the exit ways and columns, because these last two need the complete cell list.
 * One Checker passes through these steps, and the first that returns false ends the parse. The
 * half-filled board is then dropped and the caller gets nullopt with the message. LoadBoardContent
 * runs the same parse after reading the file.
 */
#include "content/BoardContent.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/JsonInput.h"

namespace cc {

namespace {
using nlohmann::json;

struct Checker {
  std::string file;
  std::string error;
  bool Fail(const std::string& place, const std::string& problem) {
    // The first problem wins; a later call leaves the message as it is. The result is false in
    // either case, so a check can report and give up in one return statement.
    if (error.empty()) error = file + ": " + place + ": " + problem;
    return false;
  }
  bool Number(const json& j, const char* key, float& out, float lo, float hi) {
    // An absent key leaves out untouched, so the default from BoardContent's initializer stands.
    if (!j.contains(key)) return true;  // optional with default
    if (!j[key].is_number()) return Fail(key, "must be a number");
    out = j[key].get<float>();
    // Both ends of the range are allowed. Written as a negated "inside" test, it refuses a NaN
    // too, which "out < lo || out > hi" would let through.
    if (!(out >= lo && out <= hi)) return Fail(key, "must be between " + Str(lo) + " and " + Str(hi));
    return true;
  }
  bool Colors(const json& j, const char* key, std::vector<Color32>& out, size_t count) {
    if (!j.contains(key)) return Fail(key, "is missing");
    const json& list = j[key];
    if (!list.is_array()) return Fail(key, "must be a list of [r, g, b, a] colours");
    // Only too few is an error; extra colours are read, checked and kept.
    if (list.size() < count)
      return Fail(key, "has " + std::to_string(list.size()) + " colours; " + std::to_string(count) +
                           " are needed (a colour is missing)");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      std::string place = std::string(key) + "[" + std::to_string(i) + "]";
      if (!c.is_array() || (c.size() != 3 && c.size() != 4))
        return Fail(place, "must be [r, g, b] or [r, g, b, a]");
      // Alpha starts at 255, so a colour of three channels is opaque: [255, 176, 46] becomes {255,
      // 176, 46, 255}.
      uint8_t ch[4] = {0, 0, 0, 255};
      for (size_t k = 0; k < c.size(); ++k) {
        if (!c[k].is_number_integer() || c[k].get<int>() < 0 || c[k].get<int>() > 255)
          return Fail(place, "channels must be integers from 0 to 255");
        ch[k] = static_cast<uint8_t>(c[k].get<int>());
      }
      out.push_back(Color32{ch[0], ch[1], ch[2], ch[3]});
    }
    return true;
  }
  static std::string Str(float v) {
    char s[32];
    // %g drops trailing zeros, so the limits read as "0.05" and "20" in a message, not "0.050000"
    // and "20.000000".
    std::snprintf(s, sizeof s, "%g", static_cast<double>(v));
    return s;
  }
};

// The index in kKinds is the kind's number, so the order here must stay in step with
// GridData::GridTypes and with the directions in CheckExitWays. The match is exact, case included;
// an unknown word gives -1.
int KindOf(const std::string& s) {
  static const char* kKinds[] = {"Normal", "UpperExit", "LowerExit", "RightExit", "LeftExit"};
  for (int i = 0; i < 5; ++i)
    if (s == kKinds[i]) return i;
  return -1;
}
}  // namespace

namespace {
std::string& InstalledContentDir() {
  // A static inside the function is built at the first call, so the setter works however early it
  // is called.
  static std::string dir;
  return dir;
}
}  // namespace

void SetInstalledContentDir(std::string dir) { InstalledContentDir() = std::move(dir); }

std::string ContentDir() {
  // The environment variable comes before the other choices; when set but empty it counts as
  // unset.
  if (const char* env = std::getenv("CARCHAIN_CONTENT_DIR"); env && *env) return env;
#ifdef __EMSCRIPTEN__
  return "/content";
#else
  if (!InstalledContentDir().empty()) return InstalledContentDir();
  return CARCHAIN_CONTENT_DIR;
#endif
}

namespace {

// Cell i of the board's "cells": its kind, position (inside the board area, on no other cell) and the car
// level the tutorial gives it.
bool ParseCell(Checker& ck, const json& c, size_t i, BoardContent& b) {
  const std::string place = "cells[" + std::to_string(i) + "]";
  CellContent cell;
  if (!c.is_object()) return ck.Fail(place, "must be an object");
  if (!c.contains("kind") || !c["kind"].is_string())
    return ck.Fail(place + ".kind", "is missing (Normal, UpperExit, LowerExit, RightExit or LeftExit)");
  cell.kind = KindOf(c["kind"].get<std::string>());
  if (cell.kind < 0) return ck.Fail(place + ".kind", "unknown kind '" + c["kind"].get<std::string>() + "'");
  // A missing position becomes a null value, which fails the array test below and gets the same
  // message as a malformed one.
  const json& p = c.contains("position") ? c["position"] : json();
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
    return ck.Fail(place + ".position", "must be [x, z]");
  // The y of this Vector2 holds the board's z, here and in the checks that follow.
  cell.position = {p[0].get<float>(), p[1].get<float>()};
  if (std::fabs(cell.position.x) > 25 || std::fabs(cell.position.y) > 30)
    return ck.Fail(place + ".position", "lies outside the board area (x within ±25, z within ±30)");
  if (c.contains("tutorialLevel")) {
    if (!c["tutorialLevel"].is_number_integer() || c["tutorialLevel"].get<int>() < 0 ||
        c["tutorialLevel"].get<int>() > 5)
      return ck.Fail(place + ".tutorialLevel", "must be a car level from 0 to 5");
    cell.tutorialLevel = c["tutorialLevel"].get<int>();
  }
  // Only the cells before this one are in the list yet, so each pair is compared once.
  for (size_t k = 0; k < b.cells.size(); ++k)
    if (b.cells[k].position == cell.position)
      return ck.Fail(place + ".position", "is the same as cells[" + std::to_string(k) + "]");
  b.cells.push_back(cell);
  return true;
}

// A car leaves through its exit and drives on to the edge of the board area: no other cell may stand in
// that way, or the car would drive through it.
bool CheckExitWays(Checker& ck, const BoardContent& b) {
  for (size_t i = 0; i < b.cells.size(); ++i) {
    const CellContent& exit = b.cells[i];
    if (exit.kind == 0) continue;
    for (size_t k = 0; k < b.cells.size(); ++k) {
      const Vector2 d = b.cells[k].position - exit.position;
      // Kinds 1 and 2 lead out along +z and -z, kinds 3 and 4 along +x and -x. "across" is the
      // other cell's sideways offset from that line, "ahead" its distance in the driving
      // direction.
      const bool alongZ = exit.kind == 1 || exit.kind == 2;
      const float across = alongZ ? d.x : d.y;
      const float ahead = exit.kind == 1 ? d.y : exit.kind == 2 ? -d.y : exit.kind == 3 ? d.x : -d.x;
      // With a spacing of 9 the way is 4.5 wide to each side. For an UpperExit at (0, 9), a cell
      // at (0, 18) has across 0 and ahead 9 and is refused; one at (9, 18) has across 9 and is
      // fine.
      if (k != i && std::fabs(across) < b.cellSpacing * 0.5f && ahead > 0)
        return ck.Fail("cells[" + std::to_string(i) + "]", "its exit leads over cells[" + std::to_string(k) +
                                                               "]; an exit needs a clear way off the board");
    }
  }
  return true;
}

// Column ci of "columns": indices of cells in no other column, from the far edge towards positive z.
bool ParseColumn(Checker& ck, const json& list, size_t ci, std::vector<int>& columnOf, BoardContent& b) {
  const std::string place = "columns[" + std::to_string(ci) + "]";
  if (!list.is_array() || list.empty()) return ck.Fail(place, "must be a non-empty list of cell indices");
  std::vector<int> column;
  for (size_t k = 0; k < list.size(); ++k) {
    const json& e = list[k];
    if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() >= static_cast<int>(b.cells.size()))
      return ck.Fail(place + "[" + std::to_string(k) + "]", "is not the index of a cell");
    int cell = e.get<int>();
    // columnOf is shared by all columns and filled in as cells are taken, so this catches a cell
    // repeated within one column as well as one used by an earlier column.
    if (columnOf[cell] >= 0)
      return ck.Fail(
          place + "[" + std::to_string(k) + "]",
          "cell " + std::to_string(cell) + " is already in columns[" + std::to_string(columnOf[cell]) + "]");
    // The z values must rise strictly: -9, 0, 9 passes, while two cells with the same z in a
    // column are refused.
    if (!column.empty() && b.cells[column.back()].position.y >= b.cells[cell].position.y)
      return ck.Fail(place, "must list its cells from the far edge towards positive z");
    columnOf[cell] = static_cast<int>(ci);
    column.push_back(cell);
  }
  b.columns.push_back(column);
  return true;
}

bool ParseColumns(Checker& ck, const json& j, BoardContent& b) {
  if (!j.contains("columns") || !j["columns"].is_array() || j["columns"].empty())
    return ck.Fail("columns", "must be a non-empty list of columns (lists of cell indices)");
  // -1 marks a cell that no column has taken yet. The size comes from b.cells, so the cells must
  // be parsed before this.
  std::vector<int> columnOf(b.cells.size(), -1);
  const json& cols = j["columns"];
  for (size_t ci = 0; ci < cols.size(); ++ci)
    if (!ParseColumn(ck, cols[ci], ci, columnOf, b)) return false;
  // ParseColumn refuses a second use and this loop refuses a cell left out, so each cell ends up
  // in exactly one column.
  for (size_t i = 0; i < columnOf.size(); ++i)
    if (columnOf[i] < 0) return ck.Fail("columns", "cell " + std::to_string(i) + " is in no column");
  return true;
}

}  // namespace

std::optional<BoardContent> ParseBoardContent(const std::string& text, const std::string& fileName,
                                              std::string& error) {
  Checker ck{fileName, ""};
  json j;
  // This failure writes error directly; problems found later are collected in ck and copied out at
  // the end.
  if (!ParseContentObject(text, fileName, "the top level must be an object", j, error)) return std::nullopt;
  BoardContent b;
  bool ok = ck.Number(j, "cellSpacing", b.cellSpacing, 1, 20) &&
            ck.Number(j, "probeRadius", b.probeRadius, 0.05f, 5) &&
            ck.Number(j, "centreRadius", b.centreRadius, 0.05f, 5) &&
            ck.Number(j, "linkRadius", b.linkRadius, 0.5f, 20) &&
            ck.Number(j, "pressTargetSize", b.pressTargetSize, 0.5f, 20) &&
            ck.Colors(j, "carColors", b.carColors, 6) && ck.Colors(j, "lineColors", b.lineColors, 6) &&
            ck.Colors(j, "gridIndicationColors", b.gridIndicationColors, 2);
  if (ok && (!j.contains("cells") || !j["cells"].is_array() || j["cells"].empty()))
    ok = ck.Fail("cells", "must be a non-empty list of cells");
  // ok is tested before j["cells"] is touched, so the list is known to be a non-empty array here.
  for (size_t i = 0; ok && i < j["cells"].size(); ++i) ok = ParseCell(ck, j["cells"][i], i, b);
  ok = ok && CheckExitWays(ck, b) && ParseColumns(ck, j, b);
  if (!ok) {
    error = ck.error;
    return std::nullopt;
  }
  return b;
}

bool ReadContentFile(const std::string& path, std::string& text, std::string& error) {
  return ReadBoundedFile(path, kMaxContentFileBytes, "a content file", text, error);
}

bool ParseContentObject(const std::string& text, const std::string& fileName, const std::string& notAnObject,
                        json& out, std::string& error) {
  JsonInputError bad;
  out = ParseJsonInput(text, &bad);
  // A syntax error shows up as a discarded value, so it has to be handled before the type test,
  // which would otherwise report it as "not an object".
  if (out.is_discarded()) {
    error = bad.In(fileName);
    return false;
  }
  if (!out.is_object()) {
    error = fileName + ": " + notAnObject;
    return false;
  }
  return true;
}

std::optional<BoardContent> LoadBoardContent(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadContentFile(path, text, error)) return std::nullopt;
  // The path doubles as the file name in messages, so an error shows which folder's file was read.
  return ParseBoardContent(text, path, error);
}

}  // namespace cc
