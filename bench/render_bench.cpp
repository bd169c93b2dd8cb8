// Render benchmarks on the sample board (42 cars, a lit chain, particles and the top bar):
//   BuildBoardFrame           filling the frame description
//   BatchBoardFrame           turning it into instance arrays (the renderer's CPU work)
//   BuildAndSubmitBoardFrame  both plus the GL submission, offscreen at 1080x2340; the wait for the
//                             frame to finish is outside the timing. Counter: draw calls per frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "BoardSample.h"
#include "platform/OffscreenContext.h"
#include "platform/RenderBatches.h"
#include "platform/Renderer.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const cc::sample::CarMeshes& Meshes() {
  static const cc::sample::CarMeshes meshes = cc::sample::CarMeshes::Register(cc::MeshRegistry::Shared());
  return meshes;
}

void BM_BuildBoardFrame(benchmark::State& state) {
  cc::RenderFrame frame;
  float t = 0;
  for (auto _ : state) {
    cc::sample::BuildBoardFrame(frame, Meshes(), {1080, 2340, 68, t += 1.0f / 60});
    benchmark::DoNotOptimize(frame.meshes.data());
  }
}
BENCHMARK(BM_BuildBoardFrame);

void BM_BatchBoardFrame(benchmark::State& state) {
  cc::RenderFrame frame;
  cc::sample::BuildBoardFrame(frame, Meshes(), {});
  cc::FontAtlas font;
  std::string error;
  if (!font.Load(kFont, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  cc::FrameBatches batches;
  for (auto _ : state) {
    batches.Build(frame, &font, 1080, 2340);
    benchmark::DoNotOptimize(batches.meshInstances.data());
  }
  state.counters["drawCalls"] = static_cast<double>(batches.DrawCalls());
}
BENCHMARK(BM_BatchBoardFrame);

void BM_BuildAndSubmitBoardFrame(benchmark::State& state) {
  cc::OffscreenContext context;
  cc::Renderer renderer;
  std::string error;
  if (!context.Create(1080, 2340, 4, &error) || !renderer.Init({kFont}, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.Resize(1080, 2340);
  cc::RenderFrame frame;
  float t = 0;
  for (auto _ : state) {
    cc::sample::BuildBoardFrame(frame, Meshes(), {1080, 2340, 68, t += 1.0f / 60});
    renderer.Draw(frame);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
}
BENCHMARK(BM_BuildAndSubmitBoardFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
