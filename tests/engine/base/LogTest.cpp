// Where log lines go: always into the record, to the sink a program sets, and errors to the terminal as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"

namespace cc {
namespace {

class LogTest : public testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  // Log's settings are shared between tests, and each sink here captures a vector local to its
  // test body, so the sink has to go before anything writes a line after that body has ended.
  void TearDown() override {
    Log::SetSink({});
    Log::SetEcho(true);
    Log::SetQuiet(false);
    Log::Clear();
  }
};

TEST_F(LogTest, WithoutEchoLinesGoToTheSinkOnlyButErrorsStillReachTheTerminal) {
  std::vector<std::string> sunk;
  Log::SetSink([&](const std::string& line) { sunk.push_back(line); });
  Log::SetEcho(false);
  testing::internal::CaptureStderr();
  Log::Write("a move");
  Log::Error("the run failed");
  Log::Error("carchain: named once");  // an error line starts with the program's name, once
  const std::string printed = testing::internal::GetCapturedStderr();
  // The plain line is missing here because echo is off, while sink and record still receive it
  // with the errors in writing order.
  EXPECT_EQ(printed, "carchain: the run failed\ncarchain: named once\n");
  const std::vector<std::string> lines = {"a move", "carchain: the run failed", "carchain: named once"};
  EXPECT_EQ(sunk, lines);
  EXPECT_EQ(Log::Lines(), lines);
}

TEST_F(LogTest, WithEchoEveryLineIsPrintedOnceBesidesTheSink) {
  std::vector<std::string> sunk;
  Log::SetSink([&](const std::string& line) { sunk.push_back(line); });
  testing::internal::CaptureStderr();
  Log::Write("a move");
  Log::Error("the run failed");
  // Echo and the error path both lead to the terminal, yet the error must appear there once, not
  // twice.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a move\ncarchain: the run failed\n");
  EXPECT_EQ(sunk, (std::vector<std::string>{"a move", "carchain: the run failed"}));
}

TEST_F(LogTest, QuietRecordsOnly) {
  std::vector<std::string> sunk;
  Log::SetSink([&](const std::string& line) { sunk.push_back(line); });
  Log::SetQuiet(true);
  testing::internal::CaptureStderr();
  Log::Error("the run failed");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(sunk.empty());
  // Contains matches part of a line, so the record is shown to hold the error without its prefix
  // being spelled out.
  EXPECT_TRUE(Log::Contains("run failed"));
}

}  // namespace
}  // namespace cc
