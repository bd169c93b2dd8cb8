// Log: every diagnostic line is printed to stderr and the most recent ones are kept for the state dump and
// `until log=` (at least kRecentLines of them, so a long session stays in bounded memory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cc::Log {

// Prints and records one diagnostic line.
void Write(const std::string& line);
inline constexpr size_t kRecentLines = 256;

// The most recent lines written since start (or since Clear), oldest first: all of them up to kRecentLines.
const std::vector<std::string>& Lines();
// Lines written since start (or since Clear), including those no longer kept.
uint64_t Total();
// Whether one of the kept lines contains text.
bool Contains(const std::string& text);
void Clear();
// Silences printing (tests); lines are still recorded.
void SetQuiet(bool quiet);

}  // namespace cc::Log
