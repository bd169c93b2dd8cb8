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

void Print(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
}  // namespace

void Write(const std::string& line) {
  Store().push_back(line);
  if (gQuiet) return;
  if (CurrentSink())
    CurrentSink()(line);
  else
    Print(line);
}
void Error(const std::string& line) {
  Write(line);
  if (!gQuiet && CurrentSink()) Print(line);
}
const std::vector<std::string>& Lines() { return Store(); }
bool Contains(const std::string& text) {
  for (const auto& l : Store())
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void Clear() { Store().clear(); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void SetQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace cc::Log
