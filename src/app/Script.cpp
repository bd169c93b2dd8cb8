/*
 * Reads a script, one JSON object a line, into a list of commands. ParseScript splits the text and
 * passes each parsed line to ValidateCommand, which finds the command's key and checks the shape
 * of its value. The first bad line ends the parse with its file name and line number, so a script
 * with a mistake yields no commands at all. Whether a cell or control exists is not checked here.
 */
#include "app/Script.h"

#include <climits>

namespace cc {

namespace {
// 3.0 is refused, since JSON parses it as a float. An unsigned number above the long long range
// turns negative in the conversion and is refused too.
bool IsCellIndex(const nlohmann::json& v) { return v.is_number_integer() && v.get<long long>() >= 0; }
// Settings hold 32-bit ints; a larger integer is not one of them.
bool IsInt(const nlohmann::json& v) {
  // Unsigned numbers are compared as unsigned: 18446744073709551615 read as long long would be -1
  // and pass the range test below.
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT_MAX;
  return v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
}
bool IsPoint(const nlohmann::json& v) {
  return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}
}  // namespace

std::string ValidateCommand(const nlohmann::json& c, std::string& kind) {
  if (!c.is_object()) return "a command must be a JSON object";
  static const char* kKinds[] = {"wait",    "frames", "until", "press", "move",       "release", "chain",
                                 "pointer", "tap",    "set",   "dump",  "screenshot", "quit"};
  kind.clear();
  // The search goes on after a match, so a line with two commands is refused, not run as the
  // first. Other keys pass, which lets "timeout" stand beside "until".
  for (const char* k : kKinds)
    if (c.contains(k)) {
      if (!kind.empty())
        return "a command has one of the keys wait, frames, until, ...; this one has '" + kind + "' and '" +
               k + "'";
      kind = k;
    }
  if (kind.empty()) return "unknown command " + c.dump();
  const auto& v = c[kind];
  if (kind == "wait") {
    if (!v.is_number() || v.get<double>() < 0) return "\"wait\" needs a non-negative number of seconds";
  } else if (kind == "frames") {
    if (!v.is_number_integer() || v.get<long long>() < 0) return "\"frames\" needs a non-negative integer";
  } else if (kind == "until") {
    if (!v.is_string() || v.get<std::string>().empty()) return "\"until\" needs a condition string";
    if (c.contains("timeout") && (!c["timeout"].is_number() || c["timeout"].get<double>() <= 0))
      return "\"timeout\" needs a positive number of seconds";
  } else if (kind == "press" || kind == "move") {
    if (!IsCellIndex(v)) return "\"" + kind + "\" needs a cell index (a non-negative integer)";
  } else if (kind == "release") {
    // A JSON boolean equals no value of another type, so 1 and "true" are refused as well.
    if (v != true) return "\"release\" takes true";
  } else if (kind == "chain") {
    if (!v.is_array() || v.empty()) return "\"chain\" needs a non-empty list of cell indices";
    for (auto& e : v)
      if (!IsCellIndex(e)) return "\"chain\" entries must be cell indices";
  } else if (kind == "pointer") {
    // With exactly one key, an "up" can't hide behind a "down", which the tests below look at
    // first.
    if (!v.is_object() || v.size() != 1)
      return "\"pointer\" needs one of {\"down\": [x, y]}, {\"move\": [x, y]}, {\"up\": true}";
    if (v.contains("down")   ? !IsPoint(v["down"])
        : v.contains("move") ? !IsPoint(v["move"])
                             : !(v.contains("up") && v["up"] == true))
      return "\"pointer\" needs one of {\"down\": [x, y]}, {\"move\": [x, y]}, {\"up\": true}";
  } else if (kind == "tap") {
    if (!v.is_string() || v.get<std::string>().empty()) return "\"tap\" needs a control name";
  } else if (kind == "set") {
    if (!v.is_object()) return "\"set\" needs an object of keys and values";
    for (auto& [k, val] : v.items())
      if (!IsInt(val) && !val.is_string())
        return "\"set\" value of '" + k + "' must be an integer or a string";
  } else if (kind == "dump" || kind == "screenshot") {
    if (!v.is_string() || v.get<std::string>().empty()) return "\"" + kind + "\" needs a file name";
  } else if (kind == "quit") {
    if (v != true) return "\"quit\" takes true";
  }
  return "";
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName,
                                                      std::string& error) {
  std::vector<ScriptCommand> out;
  int n = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank and # lines are skipped, so the number matches the line in the file.
    ++n;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    // The false turns exceptions off: bad JSON comes back as a discarded value.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      error = fileName + ":" + std::to_string(n) + ": not valid JSON: " + line;
      return std::nullopt;
    }
    std::string kind;
    std::string problem = ValidateCommand(j, kind);
    if (!problem.empty()) {
      error = fileName + ":" + std::to_string(n) + ": " + problem;
      return std::nullopt;
    }
    out.push_back(ScriptCommand{n, kind, j});
  }
  return out;
}

}  // namespace cc
