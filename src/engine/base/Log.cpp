/*
 * Sends ordinary lines and errors through one recorder, which stores the line, then offers it to
 * the sink, then to stderr. The window, the sink and both flags are shared by the whole process.
 */
#include "base/Log.h"

#include <cstdio>

#include "base/RecentWindow.h"

namespace cc::Log {
namespace {
// Built on first use, so a line logged during another file's static initialisation still finds it
// constructed.
RecentWindow<std::string>& Store() {
  static RecentWindow<std::string> lines(kRecentLines);
  return lines;
}
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
bool gQuiet = false;
bool gEcho = true;

void Print(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void Record(const std::string& line, bool print) {
  Store().Add(line);
  // Quiet stops output only after the line is stored, so Contains still finds it.
  if (gQuiet) return;
  if (CurrentSink()) CurrentSink()(line);
  if (print) Print(line);
}
}  // namespace

void Write(const std::string& line) { Record(line, gEcho); }
// An error names the program first, wherever it is read (a terminal shared with other output, the log file).
void Error(const std::string& line) {
  static const std::string kPrefix = "carchain: ";
  // rfind from position 0 tests only the start of the line.
  Record(line.rfind(kPrefix, 0) == 0 ? line : kPrefix + line, true);
}
const std::vector<std::string>& Lines() { return Store().Items(); }
uint64_t Total() { return Store().Total(); }
bool Contains(const std::string& text) {
  for (const auto& l : Store().Items())
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void Clear() { Store().Clear(); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void SetEcho(bool echo) { gEcho = echo; }
void SetQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace cc::Log
