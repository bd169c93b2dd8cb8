// The desktop window minimised and restored under an X server of its own (tests/app/minimise_window.py).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace cc {
namespace {

namespace fs = std::filesystem;

TEST(WindowPause, AMinimisedWindowPausesTheGameAndTheRestoreResumesIt) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null") != 0)
    GTEST_SKIP() << "needs xvfb-run and xwininfo";
  const fs::path dir = fs::path(::testing::TempDir()) / ("carchain-window-pause-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string out = (dir / "out.txt").string();
  // The GL driver, loaded at run time (so unnamed in a leak report), keeps a few allocations past the
  // window's exit; leaks of the game's own code are checked by every headless run.
  const std::string cmd = std::string("ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 xvfb-run -a python3 ") +
                          CARCHAIN_SOURCE_DIR + "/tests/app/minimise_window.py " + CARCHAIN_BINARY + " " +
                          dir.string() + " >" + out + " 2>&1";
  const int rc = std::system(cmd.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << text.str();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cc
