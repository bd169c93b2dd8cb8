// The board's costs on the real level scene.
//   DeadBoardPass: one pass of the dead-board check over the full board (every exit flooded). Target: 20 us.
//   HopelessBoardCheckFrame: the frame in which a board that no deal can help runs all its passes.
//   GameFrame: one whole frame of game logic (no drawing) while the automatic player plays, median and
//   99th percentile over many moves. Target: 83 us (a tenth of a 120 fps frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/App.h"
#include "art/GameClips.h"
#include "audio/AudioClip.h"
#include "automation/AutoPlayer.h"
#include "base/Log.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "content/LevelScene.h"
#include "core/World.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"

namespace cc {
namespace {

constexpr float kDt = 1.0f / 120.0f;

// The level scene as the game builds it, settled past its opening.
class Scene {
 public:
  Scene() : clips_(SynthesizeGameClips()), runtime_(RuntimeOptions{.seed = 5, .clips = &clips_}) {
    Log::SetQuiet(true);
    SettingsStore::SetCurrent(std::make_unique<MemoryStore>());
    RegisterContentScenes(world());
    world().LoadSceneNow(1);
    Step(300);
  }
  World& world() { return runtime_.world(); }
  InputHandler& board() { return *InputHandler::instance; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_.Step(kDt);
  }

 private:
  AudioClipLibrary clips_;
  Runtime runtime_;
};

// A pass that finds nothing floods from every exit: cars in a checkerboard of two levels.
void BM_DeadBoardPass(benchmark::State& state) {
  Scene scene;
  InputHandler& board = scene.board();
  for (size_t i = 0; i < board.gridDatas.size(); ++i) {
    const int row = static_cast<int>(i) / 6, column = static_cast<int>(i) % 6;
    board.gridDatas[i]->carOnGrid->carLevel = static_cast<CarMovement::CarsLevel>(1 + (row + column) % 2);
  }
  for (auto _ : state) benchmark::DoNotOptimize(board.FindMatchingExit());
  state.counters["exits"] = static_cast<double>(board.exitGridsRef.size());
}
BENCHMARK(BM_DeadBoardPass)->Unit(benchmark::kMicrosecond);

// The same pass on boards as they are dealt: most passes stop at an early exit.
void BM_DealtBoardPass(benchmark::State& state) {
  Scene scene;
  InputHandler& board = scene.board();
  for (auto _ : state) benchmark::DoNotOptimize(board.FindMatchingExit());
}
BENCHMARK(BM_DealtBoardPass)->Unit(benchmark::kMicrosecond);

// The worst the check can do in one frame: a board where no deal helps (every car a level of its own), so
// that all its passes fail and it deals a move in at the end. Timed: the frame in which the passes run.
void BM_HopelessBoardCheckFrame(benchmark::State& state) {
  Scene scene;
  InputHandler& board = scene.board();
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < board.gridDatas.size(); ++i)
      board.gridDatas[i]->carOnGrid->carLevel = static_cast<CarMovement::CarsLevel>(10 + i);
    Task check = board.CheckPossibleMatch();
    scene.Step();  // the 10 ms wait
    state.ResumeTiming();
    scene.Step();  // every pass, and the deal
    state.PauseTiming();
    while (!check.IsCompleted()) scene.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HopelessBoardCheckFrame)->Iterations(50)->Unit(benchmark::kMicrosecond);

// Frames of the whole game with the automatic player, timed one by one.
void BM_GameFrame(benchmark::State& state) {
  Options options;
  options.headless = true;
  options.fresh = true;
  options.autoplay = true;
  options.seed = 17;
  options.seedGiven = true;
  options.dt = kDt;
  Log::SetQuiet(true);
  App app(options);
  app.Init();
  for (int i = 0; i < 360; ++i) app.Frame(kDt);  // past the opening
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    app.Frame(kDt);
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["moves"] = app.autoPlayer() ? app.autoPlayer()->movesPlayed() : 0;
}
// 40,000 frames: a little over five minutes of play, some 130 moves.
BENCHMARK(BM_GameFrame)->Iterations(40000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cc
