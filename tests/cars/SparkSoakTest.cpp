// A long automatic run of the real program: every bump clones a spark, and none may be left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace cc {
namespace {

namespace fs = std::filesystem;

// Levels end with the result screen and the ladder, so moves take more game time than play alone.
// The program is built like this test: unoptimised and sanitizer builds run far slower, and a quarter of
// the run still clones hundreds of sparks, so they play that much.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kSeconds = 260, kMoves = 50;
#else
constexpr int kSeconds = 960, kMoves = 200;
#endif

nlohmann::json AutoplayDump(const fs::path& dir, int seconds) {
  const fs::path dump = dir / ("after-" + std::to_string(seconds) + ".json");
  // Frames of 0.02 s: the physics steps are the same, with fewer frames to draw nothing for.
  const std::string cmd = std::string(CARCHAIN_BINARY) +
                          " --headless --fresh --seed 11 --autoplay --dt 0.02" + " --max-seconds " +
                          std::to_string(seconds) + " --dump " + dump.string() + " >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;
  std::ifstream f(dump);
  std::stringstream text;
  text << f.rdbuf();
  auto j = nlohmann::json::parse(text.str(), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << dump;
  return j;
}

int CountSounds(const nlohmann::json& state, const std::string& prefix) {
  int n = 0;
  for (const auto& [clip, plays] : state["totals"]["sounds"].items())
    if (clip.rfind(prefix, 0) == 0) n += plays.get<int>();
  return n;
}

TEST(SparkSoak, HundredsOfAutomaticMovesLeaveNoSparksOrOtherObjectsBehind) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("carchain-spark-soak-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const nlohmann::json early = AutoplayDump(dir, 60);
  const nlohmann::json late = AutoplayDump(dir, kSeconds);
  fs::remove_all(dir);
  ASSERT_TRUE(late.contains("sparkObjects"));

  const int moves = CountSounds(late, "carHornSound");  // one horn per chain sent off
  const int bumps = CountSounds(late, "carMetalImpactSounds");
  ASSERT_GE(moves, kMoves);
  ASSERT_GE(bumps, moves) << "too few bumps for the check to mean anything";
  // Only the sparks of the last half second or so may still be alive.
  EXPECT_LE(late["sparkObjects"].get<int>(), 12);
  EXPECT_LE(late["objects"].get<int>(), early["objects"].get<int>() + 100);
}

}  // namespace
}  // namespace cc
