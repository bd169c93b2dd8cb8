// Start-up cost of building every clip (target: well under 50 ms in total).
#include <benchmark/benchmark.h>

#include "art/GameClips.h"

namespace {

void BM_SynthesizeClipLibrary(benchmark::State& state) {
  for (auto _ : state) {
    auto lib = cc::SynthesizeGameClips();
    benchmark::DoNotOptimize(lib.Clips().data());
  }
  state.SetLabel("every built-in clip");
}
BENCHMARK(BM_SynthesizeClipLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
