// Command-line options of the carchain binary (see docs/automation.md for the contract).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Input.h"

namespace cc {

// Bounds that make every run end in a sane time: a frame moves game time on by at least a millisecond, and a
// run lasts at most a million seconds of game time.
inline constexpr float kMinFrameTime = 0.001f;
inline constexpr float kMaxFrameTime = 1.0f;
inline constexpr float kMaxRunSeconds = 1000000.0f;

struct Options {
  bool headless = false;
  bool fresh = false;
  bool autoplay = false;
  bool monkey = false;
  std::string recordPath;
  bool recordSession = false;  // keep the session's input as a replay script (the page's carchain.record())
  std::string storePath;
  std::string dataDir;
  std::vector<std::string> sets;  // KEY=VALUE
  uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<float> dt;
  std::string scriptPath;
  std::optional<float> maxSeconds;
  std::string dumpPath;
  std::string screenshotPath;
  int width = 1080, height = 2340;
  bool sizeGiven = false;
  Screen::Insets safeInsets;  // --safe-insets: what a notch takes at each edge, pixels
  bool showFps = false;
  bool fullDetail = false;  // every mesh at full detail, as before levels of detail (for comparisons)
  bool verbose = false;     // log lines on the terminal too
};

// Parses argv; on failure returns nullopt and sets error to a message naming the problem ("help" and
// "version" for --help and --version).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace cc
