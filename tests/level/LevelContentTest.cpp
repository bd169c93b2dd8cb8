/*
 * Exercises the level file reader: text or a file goes in, and either parsed content or an error
 * string comes out. The first tests read good records back field by field, including the
 * conversion to goal slots and the parallel list of board names. A table of refused texts then
 * pins the wording of the errors. The last tests leave literal JSON behind: one loads the levels
 * in the real content folder, the other launches the built program on a broken folder and reads
 * its exit status and stderr.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/LevelContent.h"
#include "support/TempDir.h"

namespace cc {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(LevelContentTest, ReadsEveryFieldIntoItsOwnPlace) {
  std::string error;
  auto c = ParseLevelContent(R"({"startLevel": 1, "levels": [
      {"totalMovesInLevel": 4, "carColorRequiredRed": 1},
      {"totalMovesInLevel": 21, "anyCarColorRequired": 2, "carColorRequiredRed": 3, "carColorRequiredBlue": 4,
       "carColorRequiredYellow": 5, "carColorRequiredGreen": 6, "carColorRequiredPurple": 7,
       "iconFolderPath": "Cars/", "note": "all goals"}]})",
                             "levels.json", error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->startLevel, 1);
  ASSERT_EQ(c->levels.size(), 2u);
  const LevelGoalData& d = c->levels[1];
  EXPECT_EQ(d.totalMovesInLevel, 21);
  EXPECT_EQ(d.iconFolderPath, "Cars/");
  // Slots run any, red, blue, purple, green, yellow, which is not the order of the fields in the
  // record. Yellow 5, green 6 and purple 7 therefore come back as 7, 6, 5 at the end, and the
  // distinct values make a swapped pair visible.
  EXPECT_EQ(GoalSlotsOf(d), (GoalSlots{2, 3, 4, 7, 6, 5}));
  EXPECT_EQ(GoalSlotsOf(c->levels[0]), (GoalSlots{0, 1, 0, 0, 0, 0}));
  // The first record gives no iconFolderPath, so this is the default the parser fills in.
  EXPECT_EQ(c->levels[0].iconFolderPath, "Assets/UI/In Game/Cars/");
}

TEST(LevelContentTest, ARecordNamesItsBoardOrPlaysBoardJson) {
  std::string error;
  auto c = ParseLevelContent(R"({"levels": [
      {"totalMovesInLevel": 4, "carColorRequiredRed": 1, "target": 90},
      {"totalMovesInLevel": 5, "carColorRequiredRed": 1, "board": "board-ring_2.json", "target": 62.5}]})",
                             "levels.json", error);
  ASSERT_TRUE(c) << error;
  // The board names sit in a list parallel to the records, with an empty entry where a record
  // names none. Both records also carry a target, one of them fractional, to show that a target is
  // accepted and need not be whole.
  EXPECT_EQ(c->boards, (std::vector<std::string>{"", "board-ring_2.json"}));
}

// One refused text and the start of the error it must give.
struct BadCase {
  const char* text;
  const char* message;  // what the error must say, after "levels.json: "
};

TEST(LevelContentTest, RefusesRecordsThatCouldNotBePlayedNamingTheRecord) {
  // Each text has one fault, so the message can be tied to it. Faults inside a record are reported
  // with its index, which is why the first case puts a good record ahead of the bad one and
  // expects levels[1]. A missing levels list gives the same message as an empty one.
  const std::vector<BadCase> cases = {
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2},
                      {"totalMovesInLevel": 5, "carColorRequiredRed": 0}]})",
       "levels[1]: has no goal above 0"},
      {R"({"levels": [{"totalMovesInLevel": 5}]})", "levels[0]: has no goal above 0"},
      {R"({"levels": [{"carColorRequiredRed": 2}]})", "levels[0]: has no totalMovesInLevel"},
      {R"({"levels": [{"totalMovesInLevel": 0, "carColorRequiredRed": 2}]})",
       "levels[0]: totalMovesInLevel must be a whole number from 1"},
      {R"({"levels": [{"totalMovesInLevel": 2.5, "carColorRequiredRed": 2}]})",
       "levels[0]: totalMovesInLevel must be a whole number"},
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": -2, "anyCarColorRequired": 3}]})",
       "levels[0]: carColorRequiredRed must be a whole number from 0"},
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredPurpel": 2}]})",
       "levels[0]: unknown field 'carColorRequiredPurpel'"},
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": "2"}]})",
       "levels[0]: carColorRequiredRed must be a whole number"},
      {R"({"levels": [[5, 2]]})", "levels[0]: must be an object"},
      {R"({"levels": []})", "levels: must be a non-empty list"},
      {R"({"level": []})", "levels: must be a non-empty list"},
      {R"({"startLevel": 2, "levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2}]})",
       "startLevel: must be the index of a record, from 0 to 0"},
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2}], "extra": 1})",
       "unknown field 'extra'"},
      // A board is a plain file name in the content folder.
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2, "board": "../board.json"}]})",
       "levels[0]: board must name a .json file in the content folder"},
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2, "board": "board-wide"}]})",
       "levels[0]: board must name a .json file"},
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2, "board": 3}]})",
       "levels[0]: board must name a .json file"},
      {R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2, "target": 120}]})",
       "levels[0]: target must be a win rate from 0 to 100"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseLevelContent(c.text, "levels.json", error));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The cases may then leave off the end of a long message.
    EXPECT_EQ(error.rfind(std::string("levels.json: ") + c.message, 0), 0u) << error;
  }
}

TEST(LevelContentTest, TheShippedLevelsAreValidAndMany) {
  std::string error;
  auto c = LoadLevelContent(std::string(CARCHAIN_CONTENT_DIR) + "/levels.json", error);
  ASSERT_TRUE(c) << error;
  EXPECT_GE(c->levels.size(), 30u);
  int withAny = 0;
  // The comparison adds 1 or 0, so this counts the records that have an any-colour goal; at least
  // one is required.
  for (const LevelGoalData& d : c->levels) withAny += d.anyCarColorRequired > 0;
  EXPECT_GT(withAny, 0);
}

// The program refuses to start on a bad goal file, with exit status 2 and a message naming the file and the
// record.
TEST(LevelContentTest, TheProgramStopsOnABadRecordWithStatusTwo) {
  TempDir dir;
  // A real board is put beside the goal file so that the bad record is the fault the program
  // meets.
  std::filesystem::copy_file(std::string(CARCHAIN_CONTENT_DIR) + "/board.json", dir / "board.json");
  WriteFile(dir / "levels.json", R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2},
                                               {"totalMovesInLevel": 5, "anyCarColorRequired": 0}]})");
  // The assignment in front of the command sets the content folder for this one process, and
  // stderr goes to a file so the message can be read afterwards.
  std::string cmd = "CARCHAIN_CONTENT_DIR=" + dir.Path() + " " + CARCHAIN_BINARY + " --headless --store " +
                    (dir / "store.db") + " --max-seconds 1 2>" + (dir / "err.txt");
  int rc = std::system(cmd.c_str());
  // The value from system is a wait status, not the exit code. WEXITSTATUS has a meaning only once
  // WIFEXITED holds, hence the assertion first.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 2);
  std::string err = ReadFile(dir / "err.txt");
  EXPECT_NE(err.find(dir / "levels.json"), std::string::npos) << err;
  EXPECT_NE(err.find("levels[1]: has no goal above 0"), std::string::npos) << err;
}

}  // namespace
}  // namespace cc
