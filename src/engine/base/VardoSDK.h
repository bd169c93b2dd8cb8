// VardoSDK: the publisher's analytics facade. Level progress is sent as progression events named "level" plus
// the level number in at least four digits ("level0001"), with the status "start", "fail" or "complete".
//
// When a data directory is set every event is appended as one JSON line to analytics.jsonl there: that log is
// complete. In memory, for the state dump, the most recent events are kept (at least kRecentEvents) with a
// count of every event by status. The file is written with plain stdio so the same code builds for the web,
// where no directory is set.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cc {

enum class LevelEvents { Start = 0, Fail = 1, Complete = 2 };

struct AnalyticsEvent {
  std::string name;
  std::string status;

  nlohmann::json ToJson() const { return {{"name", name}, {"status", status}}; }
  bool operator==(const AnalyticsEvent&) const = default;
};

// File name of the analytics log inside the data directory.
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

class VardoSDK {
 public:
  // Sends one progression event for the level number levelIndex.
  static void TrackLevelEvents(LevelEvents e, int levelIndex);

  // "level" + the number zero-padded to at least four digits; a negative number keeps its sign in front
  // ("level-0005").
  static std::string LevelEventName(int levelNumber);
  static std::string StatusName(LevelEvents e);

  static constexpr size_t kRecentEvents = 256;

  // The most recent events sent since start (or since Reset), oldest first: all of them up to kRecentEvents.
  static const std::vector<AnalyticsEvent>& Events();
  // Events sent since start (or since Reset), including those no longer kept, by status.
  static const std::map<std::string, uint64_t>& EventsByStatus();
  // The last events kept, at most last of them.
  static nlohmann::json EventsJson(size_t last = kRecentEvents);

  // Directory that receives analytics.jsonl; empty stops writing the file.
  static void SetDataDir(const std::string& dir);

  // Forgets the events, the directory and any reported write failure (tests).
  static void Reset();
};

}  // namespace cc
