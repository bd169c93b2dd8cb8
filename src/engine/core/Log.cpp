#include "core/Log.h"

#include <cstdio>

namespace cc::Log {
namespace {
std::vector<std::string>& Store() {
  static std::vector<std::string> lines;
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
  Store().push_back(line);
  if (gQuiet) return;
  if (CurrentSink()) CurrentSink()(line);
  if (print) Print(line);
}
}  // namespace

void Write(const std::string& line) { Record(line, gEcho); }
void Error(const std::string& line) { Record(line, true); }
const std::vector<std::string>& Lines() { return Store(); }
bool Contains(const std::string& text) {
  for (const auto& l : Store())
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void Clear() { Store().clear(); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void SetEcho(bool echo) { gEcho = echo; }
void SetQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace cc::Log
