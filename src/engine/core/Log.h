// Log: every diagnostic line is recorded for the state dump and `until log=`, and handed to the log's sink:
// stderr unless a program sets another (the desktop window writes a log file, the headless runner prints only
// when asked to).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cc::Log {

// Records one diagnostic line and hands it to the sink.
void Write(const std::string& line);
// Records one line that reports a failure of the run: it goes to the sink and is always printed to stderr.
void Error(const std::string& line);
// Every line written since start (or since Clear), in order.
const std::vector<std::string>& Lines();
// Whether some line written so far contains text.
bool Contains(const std::string& text);
void Clear();
// Where lines go besides the record; an empty sink prints them to stderr (the default).
using Sink = std::function<void(const std::string& line)>;
void SetSink(Sink sink);
// Records lines only: nothing is printed or handed on, not even errors (tests).
void SetQuiet(bool quiet);

}  // namespace cc::Log
