/*
 * An event is built from a level number and a status, appended to the log file, then counted by
 * status and put in the recent window. All functions work on one static state, so the directory,
 * counts and events last across calls until Reset. The file is written first, and its failure does
 * not keep the event from memory.
 */
#include "base/VardoSDK.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "base/RecentWindow.h"

namespace cc {

namespace {
struct AnalyticsState {
  RecentWindow<AnalyticsEvent> events{VardoSDK::kRecentEvents};
  std::map<std::string, uint64_t> byStatus;
  std::string dataDir;
  // Limits the log to one message per directory, since a full disk would otherwise add one for
  // each event.
  bool reportedWriteFailure = false;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

std::string LogPath() { return State().dataDir + "/" + kAnalyticsFileName; }

// Appends one line and closes the file at once, so every event is on disk even if the game dies right after.
void AppendLine(const std::string& line) {
  AnalyticsState& s = State();
  if (s.dataDir.empty()) return;
  std::FILE* f = std::fopen(LogPath().c_str(), "a");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fputs(line.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
    // Closing comes first in the expression so that it happens even after a failed write. Its
    // result matters too, because buffered text may reach the disk only here.
    ok = (std::fclose(f) == 0) && ok;
  }
  if (!ok && !s.reportedWriteFailure) {
    s.reportedWriteFailure = true;
    Log::Write("Cannot write analytics to " + LogPath() +
               "; only the most recent events are kept, in memory");
  }
}
}  // namespace

std::string VardoSDK::LevelEventName(int levelNumber) {
  const long long n = levelNumber;
  // Widened before taking the absolute value, as that of INT_MIN does not fit an int.
  std::string digits = std::to_string(std::llabs(n));
  // 7 becomes "0007", while 12345 is left as it is.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return std::string("level") + (n < 0 ? "-" : "") + digits;
}

std::string VardoSDK::StatusName(LevelEvents e) {
  switch (e) {
    case LevelEvents::Start:
      return "start";
    case LevelEvents::Fail:
      return "fail";
    case LevelEvents::Complete:
      return "complete";
  }
  assert(!"unknown LevelEvents value");
  return "unknown";
}

void VardoSDK::TrackLevelEvents(LevelEvents e, int levelIndex) {
  AnalyticsEvent event{LevelEventName(levelIndex), StatusName(e)};
  AppendLine(event.ToJson().dump());
  // The status must be read before the event is moved into the window below. A status seen for the
  // first time starts from zero.
  ++State().byStatus[event.status];
  State().events.Add(std::move(event));
}

// This is the live vector: the next tracked event may reallocate it or drop its older half, so
// iterators into it do not last.
const std::vector<AnalyticsEvent>& VardoSDK::Events() { return State().events.Items(); }
const std::map<std::string, uint64_t>& VardoSDK::EventsByStatus() { return State().byStatus; }

nlohmann::json VardoSDK::EventsJson(size_t last) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : State().events.Last(last)) out.push_back(e.ToJson());
  return out;
}

void VardoSDK::SetDataDir(const std::string& dir) {
  State().dataDir = dir;
  State().reportedWriteFailure = false;
}

void VardoSDK::Reset() { State() = AnalyticsState{}; }

}  // namespace cc
