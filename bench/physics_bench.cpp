// Physics costs on the real level scene (about 500 colliders: cells, their centres and drag probes, cars,
// links, the board's planes).
//   LevelStartStep: the first fixed step of a freshly loaded level, in which every collider is new: every
//   shape is computed and the static grid is built. Target: 50 us.
//   SettledStep: a fixed step of a board at rest, nobody touching it: statics and probes stand still.
#include <benchmark/benchmark.h>

#include <memory>

#include "art/GameClips.h"
#include "audio/AudioEngine.h"
#include "audio/AudioSource.h"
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

// The level scene as the game builds it, just started: every object has had its first frame (the cells
// have made their cars) and no fixed step has run yet.
class LoadedLevel {
 public:
  LoadedLevel() {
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
    world_->Step(0);
  }
  ~LoadedLevel() {
    world_.reset();
    physics_.reset();
    Tweens::SetManager(nullptr);
    tweens_.reset();
    AudioSource::engine = nullptr;
    AudioSource::library = nullptr;
  }
  World& world() { return *world_; }
  PhysicsSystem& physics() { return *physics_; }

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<AudioClipLibrary> clips_;
  std::unique_ptr<TweenManager> tweens_;
};

void BM_LevelStartStep(benchmark::State& state) {
  size_t colliders = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<LoadedLevel>();
    colliders = level->physics().physicsWorld().ColliderCount();
    state.ResumeTiming();
    level->physics().FixedStep();
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.counters["colliders"] = static_cast<double>(colliders);
}
BENCHMARK(BM_LevelStartStep)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_SettledStep(benchmark::State& state) {
  LoadedLevel level;
  for (int i = 0; i < 600; ++i) level.world().Step(kDt);  // past the opening, the cars at rest
  for (auto _ : state) level.physics().FixedStep();
  state.counters["colliders"] = static_cast<double>(level.physics().physicsWorld().ColliderCount());
}
BENCHMARK(BM_SettledStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cc
