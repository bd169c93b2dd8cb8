/*
 * Ignores directory and notice requests, and runs the given function directly, capturing nothing.
 */
#include "platform/Process.h"

namespace cc {

std::string InstalledShareDir(const std::string&) { return ""; }
void InstallCrashNotice(const std::string&) {}
void LogStderrOf(const std::function<void()>& fn, const std::string&) { fn(); }

}  // namespace cc
