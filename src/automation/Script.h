// Script files: JSON Lines of commands (see docs/automation.md). Parsing checks every line up front, so a
// malformed script fails before the game starts, with the file, line and problem named.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace cc {

struct ScriptCommand {
  int line = 0;         // 1-based line in the file (0 for commands from the web page)
  std::string kind;     // the name of its kind (automation/Commands.h)
  nlohmann::json body;  // the whole command object
};

// The longest a command may let game time run, so every script ends.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr long long kMaxFrames = 1000000;
// The frame time a `dt` command may set, as --dt allows.
inline constexpr double kMinCommandFrameTime = 0.001;
inline constexpr double kMaxCommandFrameTime = 1.0;
// Bounds of the other values a command carries: far above any real board or script, low enough that no
// value wraps, hangs or fills memory.
inline constexpr long long kMaxCellIndex = 65535;
inline constexpr size_t kMaxChainCells = 1024;
inline constexpr double kMaxPointerPixels = 100000;  // a raw pointer coordinate, either sign
inline constexpr size_t kMaxNameBytes = 256;         // a control name, a condition, a settings key
inline constexpr size_t kMaxPathBytes = 4096;        // a dump or screenshot file name
inline constexpr size_t kMaxSetItems = 256;          // keys of one `set`
inline constexpr size_t kMaxSetTextBytes = 65536;    // a string value of `set`

// Checks one command object; returns an error message or empty.
std::string ValidateCommand(const nlohmann::json& command, std::string& kind);
// Parses text (the file's contents); on error returns nullopt with error "FILE:LINE: problem".
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName,
                                                      std::string& error);
// An `until` whose condition the running game does not know: "unknown condition 'NAME'"; else empty.
std::string UnknownCondition(const ScriptCommand& command);

}  // namespace cc
