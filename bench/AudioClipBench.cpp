// Clip costs. StartUp: what start-up pays for the library (the recipes wait until a clip first plays).
// EveryClip: running every recipe, which play spreads over the first time each clip sounds (target: well
// under 50 ms in total).
#include <benchmark/benchmark.h>

#include "art/GameClips.h"

namespace {

void BM_ClipLibraryAtStartUp(benchmark::State& state) {
  for (auto _ : state) {
    auto lib = cc::SynthesizeGameClips();
    benchmark::DoNotOptimize(lib.Clips().data());
  }
}
BENCHMARK(BM_ClipLibraryAtStartUp)->Unit(benchmark::kMillisecond);

void BM_SynthesizeEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    auto lib = cc::SynthesizeGameClips();
    for (const auto& clip : lib.Clips()) benchmark::DoNotOptimize(clip->samples().data());
  }
  state.SetLabel("every built-in clip");
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace
