// Log: every diagnostic line is printed to stderr and recorded for the state dump and `until log=`.
#pragma once

#include <string>
#include <vector>

namespace cc::Log {

// Prints and records one diagnostic line.
void Write(const std::string& line);
// Every line written since start (or since Clear), in order.
const std::vector<std::string>& Lines();
// Whether some line written so far contains text.
bool Contains(const std::string& text);
void Clear();
// Silences printing (tests); lines are still recorded.
void SetQuiet(bool quiet);

}  // namespace cc::Log
