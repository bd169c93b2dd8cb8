// Physics costs on the real level scene (211 colliders: cells, their centres and drag probes, cars, links,
// the board's planes).
//   LevelStartStep: the first fixed step of a freshly loaded level, in which every collider is new: every
//   shape is computed and the static grid is built. Target: 50 us.
//   SettledStep: a fixed step of a board at rest, nobody touching it: statics and probes stand still.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "art/GameClips.h"
#include "base/Log.h"
#include "content/LevelScene.h"
#include "core/World.h"
#include "physics/Physics.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"

namespace cc {
namespace {

constexpr float kDt = 1.0f / 120.0f;

// The level scene as the game builds it, just started: every object has had its first frame (the cells
// have made their cars) and no fixed step has run yet.
class LoadedLevel {
 public:
  explicit LoadedLevel(const AudioClipLibrary& clips) : runtime_(RuntimeOptions{.seed = 5, .clips = &clips}) {
    Log::SetQuiet(true);
    SettingsStore::SetCurrent(std::make_unique<MemoryStore>());
    RegisterContentScenes(runtime_.world());
    runtime_.world().LoadSceneNow(1);
    runtime_.world().Step(0);
  }
  Runtime& runtime() { return runtime_; }
  PhysicsSystem& physics() { return runtime_.physics(); }

 private:
  Runtime runtime_;
};

// The step alone is timed (manual time): pausing and resuming the benchmark's own timers around the level's
// building and removal cost several microseconds an iteration, which is not the step's.
void BM_LevelStartStep(benchmark::State& state) {
  const AudioClipLibrary clips = SynthesizeGameClips();
  size_t colliders = 0;
  for (auto _ : state) {
    auto level = std::make_unique<LoadedLevel>(clips);
    colliders = level->physics().physicsWorld().ColliderCount();
    const auto t0 = std::chrono::steady_clock::now();
    level->physics().FixedStep();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    level.reset();
  }
  state.counters["colliders"] = static_cast<double>(colliders);
}
BENCHMARK(BM_LevelStartStep)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SettledStep(benchmark::State& state) {
  const AudioClipLibrary clips = SynthesizeGameClips();
  LoadedLevel level(clips);
  for (int i = 0; i < 600; ++i) level.runtime().Step(kDt);  // past the opening, the cars at rest
  for (auto _ : state) level.physics().FixedStep();
  state.counters["colliders"] = static_cast<double>(level.physics().physicsWorld().ColliderCount());
}
BENCHMARK(BM_SettledStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cc
