// A window run writes its failures to carchain.log in the data folder as well as to the terminal, each line
// starting with "carchain: ": one that fails before the window opens, and one that fails at its font.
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

std::string ReadAll(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

TEST(WindowLog, AWindowRunsFailureIsInItsLogFileAndOnTheTerminal) {
  const bool haveX = std::system("command -v xvfb-run >/dev/null") == 0;
  const fs::path dir = fs::path(::testing::TempDir()) / ("carchain-window-log-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // An installed copy (the font comes from <prefix>/share/carchain) whose font atlas is damaged.
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "share/carchain");
  fs::copy_file(CARCHAIN_BINARY, dir / "bin/carchain");
  std::ofstream(dir / "share/carchain/DejaVuSans-Bold.atlas") << "CCATLAS2 and then nothing of an atlas";
  const struct {
    const char* what;
    std::string args;
    bool needsX;
    std::string line;
  } cases[] = {
      {"a script that is no file", "--script /dev/zero", false,
       "carchain: /dev/zero: it is not a regular file"},
      {"a damaged font atlas", "--size 200x400", true,
       "carchain: " + (dir / "share/carchain/DejaVuSans-Bold.atlas").string() +
           ": the saved font atlas is damaged or of another version"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsX && !haveX) continue;
    const fs::path data = dir / "data";
    fs::remove_all(data);
    // The GL driver keeps a few allocations past the window's exit (see WindowPauseTest).
    const std::string cmd =
        std::string("ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 CARCHAIN_CONTENT_DIR=") +
        CARCHAIN_SOURCE_DIR + "/content " + (c.needsX ? "xvfb-run -a " : "") +
        (dir / "bin/carchain").string() + " --data-dir " + data.string() + " " + c.args + " >/dev/null 2>" +
        (dir / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) != 0) << rc;
    const std::string err = ReadAll(dir / "err.txt"), log = ReadAll(data / "carchain.log");
    EXPECT_NE(err.find(c.line), std::string::npos) << err;
    EXPECT_NE(log.find("\n" + c.line), std::string::npos) << log;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cc
