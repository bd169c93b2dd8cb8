// Log: every diagnostic line is recorded for the state dump and `until log=` (the most recent ones, at least
// kRecentLines of them, so a long session stays in bounded memory), handed to the sink a program sets (the
// desktop window's log file) and printed on stderr unless echo is turned off (the window and the headless
// runner print only with --verbose).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cc::Log {

// Records one diagnostic line, hands it to the sink and echoes it.
void Write(const std::string& line);
// Records one line that reports a failure of the run: it goes to the sink and is printed whatever the echo,
// starting with "carchain: " (added when the line lacks it).
void Error(const std::string& line);

inline constexpr size_t kRecentLines = 256;

// The most recent lines written since start (or since Clear), oldest first: all of them up to kRecentLines.
const std::vector<std::string>& Lines();
// Lines written since start (or since Clear), including those no longer kept.
uint64_t Total();
// Whether one of the kept lines contains text.
bool Contains(const std::string& text);
void Clear();
// Where lines go besides the record and the terminal (none by default).
using Sink = std::function<void(const std::string& line)>;
void SetSink(Sink sink);
// Whether Write prints its line on stderr (on by default).
void SetEcho(bool echo);
// Records lines only: nothing is printed or handed on, not even errors (tests).
void SetQuiet(bool quiet);

}  // namespace cc::Log
