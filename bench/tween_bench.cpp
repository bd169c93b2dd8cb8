// Tween update cost: 10,000 running position tweens (Vector3, OutQuad) advanced by one 120 fps frame per
// iteration. Target: median under 1 ms per frame. The same workload on the tweeny library runs alongside
// as a peer: tweeny keeps its own value and we copy it out, where ours writes through a setter.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "core/Tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kFrames = 2000;  // 16.7 s of play, well inside the 60 s tweens
constexpr float kDuration = 60;
constexpr float kFrame = 1.0f / 120;

cc::Vector3 EndOf(int i) { return {static_cast<float>(i % 100), 1.5f, static_cast<float>(i / 100)}; }

void BM_TweenManager_Positions(benchmark::State& state) {
  cc::TweenManager tweens;
  std::vector<cc::Vector3> positions(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    cc::Vector3* p = &positions[i];
    tweens.To<cc::Vector3>([p] { return *p; }, [p](cc::Vector3 v) { *p = v; }, EndOf(i), kDuration);
  }
  for (auto _ : state) {
    tweens.Update(kFrame);
    benchmark::DoNotOptimize(positions.data());
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenManager_Positions)
    ->Iterations(kFrames)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_Tweeny_Positions(benchmark::State& state) {
  using Tw = tweeny::tween<float, float, float>;
  std::vector<Tw> tweens;
  std::vector<cc::Vector3> positions(kTweens);
  tweens.reserve(kTweens);
  const int durationMs = static_cast<int>(kDuration * 1000);
  for (int i = 0; i < kTweens; ++i) {
    cc::Vector3 e = EndOf(i);
    tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                         .to(e.x, e.y, e.z)
                         .during(durationMs)
                         .via(tweeny::easing::quadraticOut));
  }
  const int32_t frameMs = 8;
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      const auto& v = tweens[i].step(frameMs);
      positions[i] = {v[0], v[1], v[2]};
    }
    benchmark::DoNotOptimize(positions.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Tweeny_Positions)
    ->Iterations(kFrames)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
