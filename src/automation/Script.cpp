/*
 * Turns script text into checked commands. ParseScript walks the lines, parses each as JSON and
 * passes it to ValidateCommand, which finds the one command kind whose key the object holds and
 * leaves the rest to that kind's own check. The first bad line ends the parse, so a caller gets
 * the whole script or nothing. UnknownCondition is a separate step, because it depends on the
 * conditions Automation knows.
 */
#include "automation/Script.h"

#include <string>

#include "automation/Automation.h"
#include "automation/Commands.h"
#include "base/JsonInput.h"

namespace cc {

std::string ValidateCommand(const nlohmann::json& c, std::string& kind) {
  if (!c.is_object()) return "a command must be a JSON object";
  const CommandKind* found = nullptr;
  for (const CommandKind& k : CommandKinds())
    if (c.contains(k.name)) {
      if (found)
        return std::string("a command has one of the keys wait, frames, until, ...; this one has '") +
               found->name + "' and '" + k.name + "'";
      found = &k;
    }
  kind = found ? found->name : "";
  if (!found) return "unknown command " + c.dump();
  return found->check(kind, c);
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName,
                                                      std::string& error) {
  std::vector<ScriptCommand> out;
  int n = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    // Without a final newline, end is the text's size, so this lands one past it and the loop
    // still stops.
    at = end + 1;
    // Blank and comment lines count too, so that n matches the line an editor shows.
    ++n;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    JsonInputError bad;
    auto j = ParseJsonInput(line, &bad);
    if (j.is_discarded()) {
      // The parser was given a single line, so its own line number means nothing for the file and
      // is replaced.
      bad.line = n;
      error = bad.In(fileName);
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

std::string UnknownCondition(const ScriptCommand& c) {
  if (c.kind != "until") return "";
  const std::string condition = c.body["until"].get<std::string>();
  return Automation::IsKnownCondition(condition) ? "" : "unknown condition '" + condition + "'";
}

}  // namespace cc
