/*
 * Finds the installed files through /proc, reports a crash from a signal handler, and diverts the
 * stderr descriptor into a temporary file while a function runs.
 */
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "base/Log.h"
#include "platform/Process.h"

namespace cc {

namespace fs = std::filesystem;

std::string InstalledShareDir(const std::string& name) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  // An executable /usr/bin/game with the name "game" gives /usr/share/game.
  const fs::path share = exe.parent_path().parent_path() / "share" / name;
  return fs::is_directory(share, ec) ? share.string() : "";
}

namespace {
// Written from a signal handler: a fixed buffer, filled before any crash.
char gCrashLine[1024];
size_t gCrashLineSize = 0;

void OnFatalSignal(int sig) {
  if (gCrashLineSize > 0) {
    // write may be called in a signal handler; stdio may not.
    ssize_t ignored = write(STDERR_FILENO, gCrashLine, gCrashLineSize);
    (void)ignored;
    gCrashLineSize = 0;  // once, even if the default action raises again
  }
  // With the default action back in place, raising the signal again ends the process as if there
  // had been no handler.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}
}  // namespace

void InstallCrashNotice(const std::string& line) {
  // Cut to 1022 bytes, so that with the newline it fits the buffer.
  const std::string text = line.substr(0, sizeof(gCrashLine) - 2) + "\n";
  std::memcpy(gCrashLine, text.data(), text.size());
  gCrashLineSize = text.size();
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, OnFatalSignal);
  // An uncaught exception ends in std::abort, which the SIGABRT handler reports.
}

void LogStderrOf(const std::function<void()>& fn, const std::string& prefix) {
  std::fflush(stderr);
  std::FILE* caught = std::tmpfile();
  const int saved = caught ? dup(STDERR_FILENO) : -1;
  // If stderr cannot be diverted, fn still runs and its output goes where it usually does.
  if (saved < 0 || dup2(fileno(caught), STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    if (caught) std::fclose(caught);
    fn();
    return;
  }
  fn();
  // Buffered text has to reach the temporary file before the descriptor is switched back.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(caught);
  char buffer[1024];
  // A line longer than 1023 bytes arrives in pieces, each logged with the prefix.
  while (std::fgets(buffer, sizeof buffer, caught)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) Log::Write(prefix + line);
  }
  std::fclose(caught);
}

}  // namespace cc
