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
#include "app/AutoPlayer.h"
#include "art/GameClips.h"
#include "audio/AudioEngine.h"
#include "audio/AudioSource.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "content/LevelScene.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Tween.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "physics/Physics.h"
#include "platform/AudioDevice.h"
#include "store/SettingsStore.h"

namespace cc {
namespace {

constexpr float kDt = 1.0f / 120.0f;

// The level scene as the game builds it, settled past its opening.
class Scene {
 public:
  Scene() {
    Log::SetQuiet(true);
    Random::InitState(5);
    Screen::SetSize(1080, 2340);
    SettingsStore::SetCurrent(std::make_unique<MemoryStore>());
    world_ = std::make_unique<World>();
    physics_ = std::make_unique<PhysicsSystem>(*world_);
    audio_ = std::make_unique<AudioEngine>(OpenAudioEngine(AudioOutput::None));
    clips_ = std::make_unique<AudioClipLibrary>(SynthesizeGameClips());
    AudioSource::engine = audio_.get();
    AudioSource::library = clips_.get();
    tweens_ = std::make_unique<TweenManager>();
    Tweens::SetManager(tweens_.get());
    world_->updateTweens = [this](float dt) { tweens_->Update(dt); };
    RegisterContentScenes(*world_);
    world_->LoadSceneNow(1);
    for (int i = 0; i < 300; ++i) world_->Step(kDt);
  }
  ~Scene() {
    world_.reset();
    physics_.reset();
    Tweens::SetManager(nullptr);
    tweens_.reset();
    AudioSource::engine = nullptr;
    AudioSource::library = nullptr;
  }
  InputHandler& board() { return *InputHandler::instance; }

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<AudioClipLibrary> clips_;
  std::unique_ptr<TweenManager> tweens_;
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
    world().Step(kDt);  // the 10 ms wait
    state.ResumeTiming();
    world().Step(kDt);  // every pass, and the deal
    state.PauseTiming();
    while (!check.IsCompleted()) world().Step(kDt);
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
