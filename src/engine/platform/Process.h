// What a program needs from its process: where its installed files are, a last line when it crashes, and the
// complaints libraries print on stderr turned into log lines.
#pragma once

#include <functional>
#include <string>

namespace cc {

// The read-only files of an installed program: <folder of the executable>/../share/<name> when it exists (a
// package installed, or unpacked anywhere), else empty (a build tree, or the web).
std::string InstalledShareDir(const std::string& name);

// On a crash (a fatal signal, or an exception nobody caught) prints `line` on stderr before the process dies
// as it would have. No effect on the web.
void InstallCrashNotice(const std::string& line);

// Runs fn; whatever is written to stderr meanwhile (a library probing for a device, say) becomes log lines,
// each after `prefix`, instead of reaching the terminal.
void LogStderrOf(const std::function<void()>& fn, const std::string& prefix);

}  // namespace cc
