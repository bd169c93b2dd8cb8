// Memory soak: plays automatic moves in a headless release game and reports the resident set size after a
// warm-up and at the end, with the size of the state a script or the page would read. The game's memory must
// stay flat: what a move leaves behind must not pile up.
//
//   carchain_soak [MOVES [WARMUP]]     (defaults 10000 and 100)
//
// Prints one line per figure and exits 1 when the growth is 2 MB or more.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/App.h"
#include "automation/AutoPlayer.h"
#include "automation/Automation.h"
#include "base/Log.h"

namespace {

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int moves = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int warmup = argc > 2 ? std::atoi(argv[2]) : 100;
  if (moves <= warmup || warmup < 1) {
    std::fprintf(stderr, "usage: carchain_soak [MOVES [WARMUP]] with MOVES > WARMUP >= 1\n");
    return 2;
  }
  constexpr float kDt = 0.02f;
  cc::Options options;
  options.headless = true;
  options.fresh = true;
  options.autoplay = true;
  options.seed = 20240;
  options.seedGiven = true;
  options.dt = kDt;
  cc::Log::SetQuiet(true);
  cc::App app(options);
  if (app.Init() != -1 || !app.autoPlayer()) {
    std::fprintf(stderr, "carchain_soak: the game did not start\n");
    return 1;
  }
  cc::AutoPlayer& player = *app.autoPlayer();
  double warm = 0;
  size_t warmState = 0;
  const long long frameLimit = static_cast<long long>(moves) * 10 / kDt;  // ten seconds a move at most
  for (long long f = 0; player.movesPlayed() < moves; ++f) {
    if (f >= frameLimit || !app.Frame(kDt)) {
      std::fprintf(stderr, "carchain_soak: stuck after %d moves\n", player.movesPlayed());
      return 1;
    }
    if (warm == 0 && player.movesPlayed() >= warmup) {
      warmState = cc::Automation::State().dump().size();
      warm = ResidentMegabytes();
    }
  }
  const size_t endState = cc::Automation::State().dump().size();
  const double end = ResidentMegabytes();
  const nlohmann::json totals = cc::Automation::State()["totals"];
  std::printf("moves: %d (warm-up %d)\n", player.movesPlayed(), warmup);
  std::printf("rss after warm-up: %.1f MB\n", warm);
  std::printf("rss at the end: %.1f MB\n", end);
  std::printf("rss growth: %.2f MB\n", end - warm);
  std::printf("state after warm-up: %zu bytes; at the end: %zu bytes\n", warmState, endState);
  std::printf("log lines written: %s\n", totals["log"].dump().c_str());
  uint64_t sounds = 0;
  for (const auto& [clip, plays] : totals["sounds"].items()) sounds += plays.get<uint64_t>();
  std::printf("sounds played: %llu\n", static_cast<unsigned long long>(sounds));
  return end - warm < 2.0 ? 0 : 1;
}
