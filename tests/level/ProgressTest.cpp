#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace cc {
namespace {

using nlohmann::json;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

int RunGame(const TempDir& content, const std::string& args) {
  std::string cmd = "CARCHAIN_CONTENT_DIR=" + content.Path() + " " + CARCHAIN_BINARY + " --headless " + args +
                    " 2>/dev/null";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The longest chain of one car level through an exit on the dumped board (indices in gridDatas order).
std::vector<int> FindChain(const json& cells) {
  std::vector<int> best, path;
  std::function<void()> grow = [&] {
    bool exit = false;
    for (int i : path) exit = exit || cells[i]["gridType"] != "Normal";
    if (path.size() >= 3 && exit && path.size() > best.size()) best = path;
    int level = cells[path[0]]["car"]["carLevel"];
    for (auto& n : cells[path.back()]["neighbours"]) {
      int k = n.get<int>();
      if (std::find(path.begin(), path.end(), k) != path.end() || cells[k]["car"].is_null()) continue;
      if (cells[k]["car"]["carLevel"] != level) continue;
      path.push_back(k);
      grow();
      path.pop_back();
    }
  };
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i]["car"].is_null()) continue;
    path = {static_cast<int>(i)};
    grow();
  }
  return best;
}

// A level won in one run of the program is remembered by the next: the caption, both level keys, the
// settings and the analytics numbering carry on from the store file.
TEST(ProgressTest, AWonLevelSurvivesARestartOfTheProgram) {
  TempDir dir;
  std::filesystem::copy_file(std::string(CARCHAIN_CONTENT_DIR) + "/board.json", dir / "board.json");
  // The first record is met by any one chain, so the run ends in a win.
  WriteFile(dir / "levels.json", R"({"levels": [{"totalMovesInLevel": 5, "anyCarColorRequired": 3},
                                               {"totalMovesInLevel": 9, "carColorRequiredRed": 4}]})");
  const std::string common = " --seed 3 --set TutorialCompleted=1 --set coinCount=60 --set levelNumber=4";
  // Look at the board the seed deals (a run that keeps nothing), then play a chain on it for real.
  WriteFile(dir / "look.jsonl", "{\"until\": \"idle\", \"timeout\": 10}\n{\"wait\": 0.2}\n");
  ASSERT_EQ(
      RunGame(dir, "--fresh --script " + (dir / "look.jsonl") + " --dump " + (dir / "look.json") + common),
      0);
  std::vector<int> chain = FindChain(json::parse(ReadFile(dir / "look.json"))["cells"]);
  ASSERT_GE(chain.size(), 3u) << "the dealt board always has a move";

  std::string store = dir / "store.db";
  // Sound is switched off after the chain is let go (the result panel covers the switches later).
  WriteFile(dir / "play.jsonl", "{\"until\": \"idle\", \"timeout\": 10}\n{\"wait\": 0.2}\n{\"chain\": " +
                                    json(chain).dump() + "}\n{\"frames\": 2}\n{\"tap\": \"soundButton\"}\n" +
                                    "{\"until\": \"result\", \"timeout\": 10}\n{\"frames\": 2}\n");
  ASSERT_EQ(RunGame(dir, "--store " + store + " --script " + (dir / "play.jsonl") + " --dump " +
                             (dir / "play.json") + common),
            0);
  ASSERT_EQ(json::parse(ReadFile(dir / "play.json"))["settings"]["levelNumber"], 5)
      << "the chain won the level";

  WriteFile(dir / "again.jsonl", "{\"until\": \"idle\", \"timeout\": 10}\n");
  ASSERT_EQ(RunGame(dir, "--store " + store + " --script " + (dir / "again.jsonl") + " --dump " +
                             (dir / "again.json")),
            0);
  json again = json::parse(ReadFile(dir / "again.json"));
  EXPECT_EQ(again["level"]["levelText"], "Level 5");
  EXPECT_EQ(again["settings"]["levelNumber"], 5);
  EXPECT_EQ(again["settings"]["level"], 1);
  EXPECT_EQ(again["level"]["currentLevel"], 1);
  EXPECT_EQ(again["settings"]["volume"], 0);
  EXPECT_EQ(again["coinCount"], 60);
  EXPECT_EQ(again["ui"]["coinText"], "60");
  EXPECT_EQ(again["analytics"][0], (json{{"name", "level0005"}, {"status", "start"}}));
}

}  // namespace
}  // namespace cc
