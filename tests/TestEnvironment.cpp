// Every test process (and every program it starts) keeps its saved data in a folder of its own, never in the
// user's data folder, so parallel tests cannot see each other's store or analytics log; and none keeps a
// shader cache.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct IsolatedDataHome {
  std::string dir;
  IsolatedDataHome() {
    dir = (std::filesystem::temp_directory_path() / ("carchain-test-home-" + std::to_string(getpid())))
              .string();
    std::filesystem::create_directories(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // Mesa's shader cache writes from a thread of its own that is still running at exit, where
    // LeakSanitizer's tracer, stopping every thread to scan them, crashes on it ("Tracer caught signal").
    // The tests compile their few shaders afresh instead.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
#if defined(__SANITIZE_ADDRESS__)
    // The software rasteriser's worker threads are another crash of the same tracer (seen once, on a busy
    // machine): under the sanitizers the rasteriser draws on the calling thread.
    setenv("LP_NUM_THREADS", "0", 0);
#endif
  }
  ~IsolatedDataHome() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const IsolatedDataHome gHome;

}  // namespace
