// LogFile: a program's diagnostic lines in a file of its data folder, in place of the terminal. It keeps the
// last few runs (opening moves NAME.log to NAME.log.1, NAME.log.1 to NAME.log.2 and so on, the oldest
// dropped) and bounds each run: past maxBytes one line says the rest was dropped and nothing more is written.
// Every line is flushed at once, so the file is whole up to a crash.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace cc {

class LogFile {
 public:
  static constexpr int kRunsKept = 5;               // this run and the four before it
  static constexpr size_t kMaxBytes = 1024 * 1024;  // per run

  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  // Creates dir if needed, rotates the older runs' files and starts this run's. On failure returns false and
  // sets error to a message naming the file and the problem.
  bool Open(const std::string& dir, const std::string& name, std::string* error, int runsKept = kRunsKept,
            size_t maxBytes = kMaxBytes);
  void Write(const std::string& line);
  const std::string& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  size_t written_ = 0;
  size_t maxBytes_ = kMaxBytes;
  bool full_ = false;
};

}  // namespace cc
