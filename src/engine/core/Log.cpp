#include "core/Log.h"

#include <cstdio>

namespace cc::Log {
namespace {
std::vector<std::string>& Store() {
  static std::vector<std::string> lines;
  return lines;
}
bool gQuiet = false;
}  // namespace

void Write(const std::string& line) {
  Store().push_back(line);
  if (!gQuiet) std::fprintf(stderr, "%s\n", line.c_str());
}
const std::vector<std::string>& Lines() { return Store(); }
bool Contains(const std::string& text) {
  for (const auto& l : Store())
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void Clear() { Store().clear(); }
void SetQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace cc::Log
