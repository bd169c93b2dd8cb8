/*
 * Sends diagnostic lines to stderr unless silenced, and to one shared store that the queries read.
 */
#include "core/Log.h"

#include <cstdio>

#include "core/RecentWindow.h"

namespace cc::Log {
namespace {
// Built on first use, so static initializers elsewhere can already log.
RecentWindow<std::string>& Store() {
  static RecentWindow<std::string> lines(kRecentLines);
  return lines;
}
bool gQuiet = false;
}  // namespace

void Write(const std::string& line) {
  Store().Add(line);
  if (!gQuiet) std::fprintf(stderr, "%s\n", line.c_str());
}
const std::vector<std::string>& Lines() { return Store().Items(); }
uint64_t Total() { return Store().Total(); }
// Empty text matches as soon as one line is kept.
bool Contains(const std::string& text) {
  for (const auto& l : Store().Items())
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void Clear() { Store().Clear(); }
void SetQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace cc::Log
