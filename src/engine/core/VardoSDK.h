// VardoSDK: the publisher's analytics facade. Level progress is sent as progression events named "level" plus
// the level number in at least four digits ("level0001"), with the status "start", "fail" or "complete".
//
// Every event is kept in memory for the state dump and, when a data directory is set, appended as one JSON
// line to analytics.jsonl there. The file is written with plain stdio so the same code builds for the web,
// where no directory is set.
#pragma once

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

  // Every event sent since start (or since Reset), in order.
  static const std::vector<AnalyticsEvent>& Events();
  static nlohmann::json EventsJson();

  // Directory that receives analytics.jsonl; empty stops writing the file.
  static void SetDataDir(const std::string& dir);

  // Forgets the events, the directory and any reported write failure (tests).
  static void Reset();
};

}  // namespace cc
