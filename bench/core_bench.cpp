// Engine core scenarios: the cost of a frame that resumes many waiting routines.
//
// Budget: resuming 1,000 routines that each wait one frame at a time costs at most 0.1 ms per frame
// (median of the repetitions).
#include <benchmark/benchmark.h>

#include <vector>

#include "base/Log.h"
#include "core/World.h"

namespace cc {
namespace {

constexpr float kDt = 1.0f / 120.0f;

class Idle : public Behaviour<Idle> {};

Routine EveryFrame(int* resumed) {
  while (true) {
    co_await WaitForFrame{};
    ++*resumed;
  }
}

Routine EverySecond(int* resumed) {
  while (true) {
    co_await WaitForSeconds{1.0f};
    ++*resumed;
  }
}

// `routines` owners (one per object, as cars and cells have), each running one routine of the given kind.
template <Routine (*Body)(int*)>
void FrameWithRoutines(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  int resumed = 0;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    world.CreateObject("Owner")->AddComponent<Idle>()->StartCoroutine(Body(&resumed));
  world.Step(kDt);
  for (auto _ : state) world.Step(kDt);
  benchmark::DoNotOptimize(resumed);
  state.counters["routines"] = world.RoutineCount();
  state.counters["resumes/frame"] =
      benchmark::Counter(static_cast<double>(resumed), benchmark::Counter::kAvgIterations);
}

BENCHMARK_TEMPLATE(FrameWithRoutines, EveryFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(FrameWithRoutines, EverySecond)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace cc
