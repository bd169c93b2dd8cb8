// carchain: the desktop game and the headless runner (see docs/automation.md).
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "app/PlatformStore.h"
#include "app/Shell.h"
#include "base/Files.h"
#include "base/Log.h"
#include "platform/LogFile.h"
#include "platform/Process.h"

namespace {

// Where the log lines of a run go. The window writes them to carchain.log in the data folder (none with
// --fresh); the headless runner keeps them for the state dump. --verbose prints them on the terminal too.
// Failures of the run (Log::Error) and a failed start always reach the terminal.
void RouteLog(const cc::Options& options, cc::LogFile& file) {
  cc::Log::SetEcho(options.verbose);
  if (options.headless) return;
  const std::string dir = cc::AnalyticsDir(options);
  if (dir.empty()) return;
  std::string error;
  if (!file.Open(dir, "carchain", &error)) {
    std::fprintf(stderr, "carchain: %s; log lines go to the terminal instead\n", error.c_str());
    cc::Log::SetEcho(true);
    return;
  }
  cc::Log::SetSink([&file](const std::string& line) { file.Write(line); });
  char started[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  file.Write(std::string("carchain ") + CARCHAIN_VERSION + ", started " + started);
  cc::InstallCrashNotice("carchain: crashed; the log of this run is " + file.path());
}

}  // namespace

int main(int argc, char** argv) {
  cc::ReportFileSizeLimitAsAnError();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = cc::ParseOptions(args, error);
  if (!options) {
    if (error == "help") {
      std::fputs(cc::UsageText().c_str(), stdout);
      return 0;
    }
    if (error == "version") {
      std::printf("carchain %s\n", CARCHAIN_VERSION);
      return 0;
    }
    std::fprintf(stderr, "carchain: %s\n%s", error.c_str(), cc::UsageText().c_str());
    return 2;
  }
  cc::LogFile logFile;
  RouteLog(*options, logFile);
  cc::App app(*options);
  if (int rc = app.Init(); rc >= 0) return rc;
  std::unique_ptr<cc::Shell> shell;
  if (options->headless)
    shell = std::make_unique<cc::HeadlessShell>();
  else
    shell = std::make_unique<cc::DesktopShell>();
  return shell->Run(app);
}
