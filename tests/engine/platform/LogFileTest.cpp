// The window's log file: each run starts its own file, the last few runs are kept, and a run's file stays
// within its bound however much is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/LogFile.h"
#include "support/TempDir.h"

namespace cc {
namespace {

using test::ReadFile;
using test::TempDir;

TEST(LogFileTest, KeepsTheLastRunsNewestFirstAndDropsOlderOnes) {
  TempDir dir;
  const std::string logs = dir / "data";  // created on first use
  for (int run = 1; run <= 7; ++run) {
    LogFile file;
    std::string error;
    ASSERT_TRUE(file.Open(logs, "carchain", &error, 3)) << error;
    EXPECT_EQ(file.path(), logs + "/carchain.log");
    file.Write("run " + std::to_string(run));
  }
  EXPECT_EQ(ReadFile(logs + "/carchain.log"), "run 7\n");
  EXPECT_EQ(ReadFile(logs + "/carchain.log.1"), "run 6\n");
  EXPECT_EQ(ReadFile(logs + "/carchain.log.2"), "run 5\n");
  EXPECT_FALSE(std::filesystem::exists(logs + "/carchain.log.3"));
}

TEST(LogFileTest, StopsAtItsBoundWithOneLineSayingSo) {
  TempDir dir;
  LogFile file;
  std::string error;
  ASSERT_TRUE(file.Open(dir.Path(), "carchain", &error, 2, 100)) << error;
  for (int i = 0; i < 50; ++i) file.Write("line " + std::to_string(i));  // 7 or 8 bytes each
  const std::string text = ReadFile(file.path());
  const std::string notice = "(the log of this run is full; later lines are not kept)\n";
  ASSERT_GE(text.size(), notice.size());
  EXPECT_LE(text.size() - notice.size(), 100u);
  EXPECT_EQ(text.substr(text.size() - notice.size()), notice);
  EXPECT_EQ(text.rfind("line 0\n", 0), 0u);
  EXPECT_EQ(text.find("line 49"), std::string::npos);
}

TEST(LogFileTest, AFolderThatCannotBeWrittenIsNamedInTheError) {
  TempDir dir;
  test::WriteFile(dir / "file", "not a folder");
  LogFile file;
  std::string error;
  EXPECT_FALSE(file.Open(dir / "file", "carchain", &error));
  EXPECT_NE(error.find(dir / "file/carchain.log"), std::string::npos) << error;
  file.Write("goes nowhere");  // harmless
}

}  // namespace
}  // namespace cc
