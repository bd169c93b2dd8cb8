/*
 * Shifts the earlier runs' files up by one number, opens a new file and adds lines to it until the
 * size bound is reached.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/LogFile.h"

namespace cc {

namespace fs = std::filesystem;

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

bool LogFile::Open(const std::string& dir, const std::string& name, std::string* error, int runsKept,
                   size_t maxBytes) {
  const fs::path base = fs::path(dir) / (name + ".log");
  auto numbered = [&](int n) { return n == 0 ? base : fs::path(base.string() + "." + std::to_string(n)); };
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Oldest first, so each rename lands on a name just freed.
  fs::remove(numbered(runsKept - 1), ec);
  // With runsKept 5, .3 becomes .4 first and the unnumbered file becomes .1 last.
  for (int n = runsKept - 2; n >= 0; --n)
    if (fs::exists(numbered(n), ec)) fs::rename(numbered(n), numbered(n + 1), ec);
  path_ = base.string();
  // Errors from the steps above are ignored; only this one makes Open fail.
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot write the log file " + path_ + ": " + std::strerror(errno);
    return false;
  }
  maxBytes_ = maxBytes;
  return true;
}

void LogFile::Write(const std::string& line) {
  if (!file_ || full_) return;
  // The 1 is the newline: with 90 bytes written and a bound of 100, a 10-byte line is dropped.
  if (written_ + line.size() + 1 > maxBytes_) {
    std::fputs("(the log of this run is full; later lines are not kept)\n", file_);
    full_ = true;
  } else {
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    written_ += line.size() + 1;
  }
  std::fflush(file_);
}

}  // namespace cc
