/*
 * Checks how level events are named, kept in memory, counted and written to disk as one JSON
 * object per line. TrackLevelEvents is the way in, and Events, EventsJson, EventsByStatus and the
 * file in the data directory are the ways to look at the result. All of this is static state, so
 * the fixture resets it around each test, and SetDataDir has to come before the events that should
 * reach a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <sstream>

#include "base/Log.h"
#include "base/VardoSDK.h"
#include "support/TempDir.h"

namespace cc {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class VardoSDKTest : public testing::Test {
 protected:
  void SetUp() override {
    VardoSDK::Reset();
    // Quiet keeps expected errors off the terminal but still records them, so the tests can
    // inspect Log::Lines.
    Log::SetQuiet(true);
    Log::Clear();
  }
  void TearDown() override {
    VardoSDK::Reset();
    Log::SetQuiet(false);
  }
};

struct EventCase {
  LevelEvents kind;
  int level;
  const char* name;
  const char* status;
};

// Level numbers are padded to at least four digits and longer ones are kept whole. The minus sign
// is not counted, so -5 becomes -0005, where a printf width of four would give -005. INT_MIN is
// included because its positive counterpart does not fit in an int.
TEST_F(VardoSDKTest, EventNamesAndStatuses) {
  const std::vector<EventCase> cases = {
      {LevelEvents::Start, 1, "level0001", "start"},
      {LevelEvents::Fail, 1, "level0001", "fail"},
      {LevelEvents::Complete, 1, "level0001", "complete"},
      {LevelEvents::Start, 0, "level0000", "start"},
      {LevelEvents::Complete, 12, "level0012", "complete"},
      {LevelEvents::Fail, 345, "level0345", "fail"},
      {LevelEvents::Start, 9999, "level9999", "start"},
      {LevelEvents::Complete, 10000, "level10000", "complete"},
      {LevelEvents::Start, INT_MAX, "level2147483647", "start"},
      {LevelEvents::Fail, -5, "level-0005", "fail"},
      {LevelEvents::Fail, INT_MIN, "level-2147483648", "fail"},
  };
  std::vector<AnalyticsEvent> expected;
  for (const auto& c : cases) {
    VardoSDK::TrackLevelEvents(c.kind, c.level);
    expected.push_back({c.name, c.status});
  }
  EXPECT_EQ(VardoSDK::Events(), expected);
  EXPECT_EQ(VardoSDK::EventsJson()[0], (nlohmann::json{{"name", "level0001"}, {"status", "start"}}));
  EXPECT_EQ(VardoSDK::EventsJson().size(), cases.size());
}

TEST_F(VardoSDKTest, EachEventIsAppendedAsOneJsonLine) {
  TempDir dir;
  const std::string path = dir / kAnalyticsFileName;
  const std::string earlier = "{\"name\":\"level0003\",\"status\":\"start\"}\n";
  // A line from an earlier session is already in the file, and it must survive, so the file has to
  // be opened for appending.
  WriteFile(path, earlier);

  VardoSDK::SetDataDir(dir.Path());
  VardoSDK::TrackLevelEvents(LevelEvents::Start, 4);
  VardoSDK::TrackLevelEvents(LevelEvents::Fail, 4);
  VardoSDK::TrackLevelEvents(LevelEvents::Complete, 4);

  EXPECT_EQ(ReadFile(path), earlier +
                                "{\"name\":\"level0004\",\"status\":\"start\"}\n"
                                "{\"name\":\"level0004\",\"status\":\"fail\"}\n"
                                "{\"name\":\"level0004\",\"status\":\"complete\"}\n");
  EXPECT_EQ(VardoSDK::Events().size(), 3u);
  // A successful write leaves no log line.
  EXPECT_TRUE(Log::Lines().empty());
}

// A long session keeps only the recent events in memory, with a count of all of them; the file has every one.
TEST_F(VardoSDKTest, MemoryKeepsTheRecentEventsAndTheFileKeepsAll) {
  TempDir dir;
  VardoSDK::SetDataDir(dir.Path());
  // Five times the limit is well past the upper bound of twice the limit checked below, so old
  // events must have been dropped by the end.
  const int sent = static_cast<int>(VardoSDK::kRecentEvents) * 5 + 7;
  for (int i = 1; i <= sent; ++i)
    VardoSDK::TrackLevelEvents(i % 3 ? LevelEvents::Start : LevelEvents::Fail, i);

  const std::string file = ReadFile(dir / kAnalyticsFileName);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), sent);
  EXPECT_GE(VardoSDK::Events().size(), VardoSDK::kRecentEvents);
  EXPECT_LE(VardoSDK::Events().size(), 2 * VardoSDK::kRecentEvents);
  EXPECT_EQ(VardoSDK::Events().back(),
            (AnalyticsEvent{VardoSDK::LevelEventName(sent), sent % 3 ? "start" : "fail"}));
  const auto& counts = VardoSDK::EventsByStatus();
  EXPECT_EQ(counts.at("start") + counts.at("fail"), static_cast<uint64_t>(sent));
  // Every third event is a fail, so the count is sent / 3 rounded down. It includes events that
  // are no longer in memory.
  EXPECT_EQ(counts.at("fail"), static_cast<uint64_t>(sent / 3));
  const nlohmann::json shown = VardoSDK::EventsJson(10);
  ASSERT_EQ(shown.size(), 10u);
  // The argument asks for the newest ten, listed oldest first, so the last event sent is at index
  // 9.
  EXPECT_EQ(shown[9]["name"], VardoSDK::LevelEventName(sent));
}

TEST_F(VardoSDKTest, NoDirectoryMeansMemoryOnly) {
  TempDir dir;
  VardoSDK::SetDataDir(dir.Path());
  // The second call replaces the first directory, so the event below must leave no file there.
  VardoSDK::SetDataDir("");
  VardoSDK::TrackLevelEvents(LevelEvents::Start, 1);
  EXPECT_EQ(VardoSDK::Events().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(VardoSDKTest, FailedWriteLogsOnceAndKeepsEvents) {
  TempDir dir;
  // The directory is never created, so each attempt to write the file fails.
  const std::string missing = dir / "no/such/dir";
  VardoSDK::SetDataDir(missing);
  for (int i = 0; i < 3; ++i) VardoSDK::TrackLevelEvents(LevelEvents::Start, i + 1);

  // Three failed writes must give a single log line. ASSERT stops the test here if there is none,
  // before the next line reads the first entry.
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find(missing + "/analytics.jsonl"), std::string::npos) << Log::Lines()[0];
  EXPECT_EQ(VardoSDK::Events().size(), 3u);
  EXPECT_EQ(VardoSDK::Events().back(), (AnalyticsEvent{"level0003", "start"}));
}

}  // namespace
}  // namespace cc
