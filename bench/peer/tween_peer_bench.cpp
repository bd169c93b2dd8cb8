// Tween update cost: 10,000 running position tweens (Vector3, OutQuad) advanced by one 120 fps frame per
// iteration. Target: median under 1 ms per frame. The same workload on the tweeny library runs alongside
// as a peer: tweeny keeps its own value and we copy it out, where ours writes through a setter. Target: ours
// at least 3x as fast.
//
// A comparison is only fair from the same state: after other benchmarks the heap is large and scattered
// and both sides slow down by different amounts. So this program runs each side in a child process forked
// before anything was allocated, and prints the ratio of their medians.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <tweeny/tweeny.h>
#include <unistd.h>

#include <cstdio>
#include <string>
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

// Keeps the median CPU time (microseconds; steadier than wall time on a busy machine) while the console shows
// the run as usual.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") median = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double median = 0;
};

// Runs the benchmarks matching `filter` in a fresh child process; returns their median, or 0 on failure.
double MedianInChild(const std::string& filter) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 0;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, filter);
    std::fflush(stdout);
    (void)!write(pipeFds[1], &reporter.median, sizeof reporter.median);
    _exit(0);
  }
  close(pipeFds[1]);
  double median = 0;
  if (child < 0 || read(pipeFds[0], &median, sizeof median) != sizeof median) median = 0;
  close(pipeFds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return median;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const double ours = MedianInChild("BM_TweenManager_Positions");
  const double tweeny = MedianInChild("BM_Tweeny_Positions");
  if (ours <= 0 || tweeny <= 0) {
    std::fprintf(stderr, "tween peer: a side did not report its median\n");
    return 1;
  }
  std::printf(
      "tween peer (median CPU time): tweeny %.0f us / ours %.0f us = %.2fx on %d tweens (target 3x)\n",
      tweeny, ours, tweeny / ours, kTweens);
  return 0;
}
