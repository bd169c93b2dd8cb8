// A malformed board file stops the game before anything runs: exit status 2 and one message naming the
// file, the place in it and the problem.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace cc::test {
namespace {

using nlohmann::json;

// One way to break a good board: spoil edits the parsed JSON in place, and each piece of message
// must turn up somewhere in stderr, in no set order.
struct BadBoardCase {
  std::string name;
  std::function<void(json&)> spoil;
  std::vector<std::string> message;  // pieces the message must contain, besides the file's path
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const BadBoardCase& c, std::ostream* os) { *os << c.name; }

class BadBoardFile : public testing::TestWithParam<BadBoardCase> {};

TEST_P(BadBoardFile, StopsWithStatusTwoNamingFilePlaceAndProblem) {
  const BadBoardCase& c = GetParam();
  TempDir dir;
  // Parsed anew for each case, so one case's damage never reaches the next.
  json board = json::parse(ReadFile(std::string(CARCHAIN_CONTENT_DIR) + "/board.json"));
  c.spoil(board);
  WriteFile(dir / "board.json", board.dump(1));

  const std::string command = "CARCHAIN_CONTENT_DIR=" + dir.Path() + " " + CARCHAIN_BINARY +
                              " --headless --fresh --max-seconds 1 >" + (dir / "out.txt") + " 2>" +
                              (dir / "err.txt");
  const int status = std::system(command.c_str());
  // std::system returns a wait status, so WEXITSTATUS means something only once WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string err = ReadFile(dir / "err.txt");
  EXPECT_NE(err.find(dir / "board.json"), std::string::npos) << err;
  for (const std::string& piece : c.message) EXPECT_NE(err.find(piece), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, BadBoardFile,
    testing::Values(
        BadBoardCase{"CellInTwoColumns",
                     [](json& b) { b["columns"][1].push_back(b["columns"][0][0]); },
                     {"columns[1][7]", "already in columns[0]"}},
        BadBoardCase{"UnknownKind",
                     [](json& b) { b["cells"][3]["kind"] = "Diagonal"; },
                     {"cells[3].kind", "unknown kind 'Diagonal'"}},
        BadBoardCase{"MissingColour", [](json& b) { b["carColors"].erase(5); }, {"carColors", "missing"}},
        BadBoardCase{
            "CellInNoColumn", [](json& b) { b["columns"][2].erase(0); }, {"columns", "in no column"}},
        // Cell 7 (row 1, column 1) under the upper exit of cell 1: its cars would drive through cell 1.
        BadBoardCase{"ExitWithACellInItsWay",
                     [](json& b) { b["cells"][7]["kind"] = "UpperExit"; },
                     {"cells[7]", "its exit leads over cells[1]"}}),
    [](const auto& info) { return info.param.name; });

// A board that a record names is read and checked at the start like board.json.
TEST(BoardFileTest, ABoardARecordNamesIsCheckedAtTheStart) {
  struct Case {
    const char* name;
    bool write;  // the file exists (spoilt) or is missing
    const char* message;
  };
  for (const Case& c : {Case{"board-gone.json", false, "cannot be read"},
                        Case{"board-spoilt.json", true, "columns: cell 36 is in no column"}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string classic = ReadFile(std::string(CARCHAIN_CONTENT_DIR) + "/board.json");
    WriteFile(dir / "board.json", classic);
    if (c.write) {
      json board = json::parse(classic);
      board["columns"][0].erase(0);
      WriteFile(dir / c.name, board.dump(1));
    }
    WriteFile(dir / "levels.json",
              std::string(R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2},
        {"totalMovesInLevel": 5, "carColorRequiredRed": 2, "board": ")") +
                  c.name + "\"}]}");
    const std::string command = "CARCHAIN_CONTENT_DIR=" + dir.Path() + " " + CARCHAIN_BINARY +
                                " --headless --fresh --max-seconds 1 >/dev/null 2>" + (dir / "err.txt");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string err = ReadFile(dir / "err.txt");
    EXPECT_NE(err.find(dir / c.name), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace cc::test
