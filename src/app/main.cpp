// carchain: the desktop game and the headless runner (see docs/automation.md).
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/Shell.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = cc::ParseOptions(args, error);
  if (!options) {
    if (error == "help") {
      std::fputs(cc::UsageText().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "carchain: %s\n%s", error.c_str(), cc::UsageText().c_str());
    return 2;
  }
  cc::App app(*options);
  if (int rc = app.Init(); rc >= 0) return rc;
  if (!options->headless) return cc::RunDesktopWindow(app);
  cc::InstallOffscreenScreenshots(app);
  cc::FrameLoop loop(app, {.fixedFrame = app.frameTime()});
  while (loop.Tick(0)) {
  }
  return app.Finish();
}
