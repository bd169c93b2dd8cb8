// JsonInput: parsing JSON text that comes from outside the program (files, the web page, stored items).
//
// Nesting is limited before the text is parsed, by a scan that does not recurse, so no later step that walks
// the value (copying, printing, comparing) can run out of stack on a hostile input. A text that fails names
// the line and column of the fault, counting both from 1 (columns in characters), and the reason. Text
// after a complete value and a NUL byte anywhere are faults.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace cc {

// Deeper than any file or command the game reads; far below what recursion over a value can survive.
inline constexpr int kMaxJsonDepth = 32;

struct JsonInputError {
  int line = 0;
  int column = 0;
  std::string problem;  // "not valid JSON: ..." or "nested deeper than N levels"
  // "FILE:LINE:COLUMN: problem"
  std::string In(const std::string& file) const;
};

// Parses text. On failure returns a discarded value and fills *error.
nlohmann::json ParseJsonInput(std::string_view text, JsonInputError* error, int maxDepth = kMaxJsonDepth);

}  // namespace cc
