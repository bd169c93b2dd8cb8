// Render benchmarks on the sample board (42 cars, a lit chain, particles and the top bar):
//   BuildBoardFrame           filling the frame description
//   BatchBoardFrame           turning it into instance arrays (the renderer's CPU work)
//   BuildAndSubmitBoardFrame  both plus the GL submission, offscreen at 1080x2340; the wait for the
//                             frame to finish is outside the timing. Counter: draw calls per frame.
// and on the game's own level scene, played headless to its first still board (42 cars):
//   BuildLevelFrame           BuildRenderFrame from the scene (walking objects, renderers, canvases)
//   BuildAndSubmitLevelFrame  that, batching and the GL submission at 1080x2340; target 1 ms median and at
//                             most 60 draw calls.
// The submissions mean our CPU work only with GALLIUM_NOOP=1 (as `make bench` runs them): without it Mesa's
// software rasteriser does the vertex work on this thread and the timing is its, which the labels say.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BoardSample.h"
#include "app/App.h"
#include "art/GameArt.h"
#include "automation/Automation.h"
#include "platform/OffscreenContext.h"
#include "platform/Renderer.h"
#include "render/RenderBatches.h"
#include "runtime/SceneRender.h"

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

// Builds a frame with build(frame) and draws it, timing both but not the GPU's wait at the end of each draw.
template <class Build>
void SubmitFrames(benchmark::State& state, Build build) {
  cc::OffscreenContext context;
  cc::Renderer renderer;
  std::string error;
  cc::InstallGameArt();
  if (!context.Create(1080, 2340, 4, &error) || !renderer.Init({kFont}, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.Resize(1080, 2340);
  cc::RenderFrame frame;
  for (auto _ : state) {
    build(frame);
    renderer.Draw(frame);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  if (!std::getenv("GALLIUM_NOOP")) state.SetLabel("with software rasterising");
}

void BM_BuildAndSubmitBoardFrame(benchmark::State& state) {
  float t = 0;
  SubmitFrames(state, [&](cc::RenderFrame& frame) {
    cc::sample::BuildBoardFrame(frame, Meshes(), {1080, 2340, 68, t += 1.0f / 60});
  });
}
BENCHMARK(BM_BuildAndSubmitBoardFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The level scene after its opening moves, with nothing in motion. One App at a time: the game's world
// is global.
std::unique_ptr<cc::App> StillLevel(std::string* error) {
  cc::Options options;
  options.headless = true;
  options.fresh = true;
  options.seedGiven = true;
  options.seed = 7;
  options.sets = {"TutorialCompleted=1"};  // a returning player: the board alone, no guide over it
  auto app = std::make_unique<cc::App>(options);
  if (app->Init() >= 0) {
    *error = "the level scene could not be set up";
    return nullptr;
  }
  // The board takes input while the opponent card is still leaving: play on until it has gone.
  int settle = 240;
  for (int frame = 0; frame < 5000; ++frame) {
    if (frame > 0 && cc::Automation::Evaluate("idle").value_or(false) && settle-- <= 0) return app;
    app->Frame(1.0f / 120);
  }
  *error = "the level scene did not come to rest";
  return nullptr;
}

void BM_BuildLevelFrame(benchmark::State& state) {
  std::string error;
  auto app = StillLevel(&error);
  if (!app) {
    state.SkipWithError(error.c_str());
    return;
  }
  cc::RenderFrame frame;
  for (auto _ : state) {
    cc::BuildRenderFrame(app->world(), 1080, 2340, frame);
    benchmark::DoNotOptimize(frame.meshes.data());
  }
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_BuildLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildAndSubmitLevelFrame(benchmark::State& state) {
  std::string error;
  auto app = StillLevel(&error);
  if (!app) {
    state.SkipWithError(error.c_str());
    return;
  }
  SubmitFrames(state, [&](cc::RenderFrame& frame) { cc::BuildRenderFrame(app->world(), 1080, 2340, frame); });
}
BENCHMARK(BM_BuildAndSubmitLevelFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The level frame drawn to its end by Mesa's software rasteriser at 1080x2340, as a weak phone GPU would be
// limited: by triangles and by pixels. `before:1` is the frame as it was drawn before levels of detail, the
// lighter batching and the covers (every mesh at full detail; the shadows and most rectangles shaded by the
// every-shape program; every layer shaded where a later opaque one hides it), `before:0` the frame the game
// draws now; one run times both, and the second must take at most half the time of the first. Run without
// GALLIUM_NOOP (make bench-raster; LP_NUM_THREADS=0 keeps the rasteriser on the timed thread, so the CPU time
// is the whole frame's). `samples`: the target's multisampling (4 as the offscreen screenshots and a GPU
// window, 0 as a software-drawn window or page). Without multisampling the run also counts
// `fragmentsPerPixel`: the fragments shaded per pixel of the screen (the depth-only covers not counted).
void BM_RasterLevelFrame(benchmark::State& state) {
  if (std::getenv("GALLIUM_NOOP")) {
    state.SkipWithError("needs the software rasteriser: run without GALLIUM_NOOP");
    return;
  }
  std::string error;
  auto app = StillLevel(&error);
  if (!app) {
    state.SkipWithError(error.c_str());
    return;
  }
  cc::OffscreenContext context;
  cc::Renderer renderer;
  cc::InstallGameArt();
  const bool before = state.range(0) != 0;
  if (!context.Create(1080, 2340, static_cast<int>(state.range(1)), &error) ||
      !renderer.Init({.fontPath = kFont, .lighterBatching = !before, .hideCovered = !before}, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.Resize(1080, 2340);
  cc::RenderFrame frame;
  cc::BuildRenderFrame(app->world(), 1080, 2340, frame, nullptr,
                       before ? cc::MeshDetail::Full : cc::MeshDetail::BySize);
  renderer.Draw(frame);
  glFinish();
  for (auto _ : state) {
    renderer.Draw(frame);
    glFinish();
  }
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  if (state.range(1) == 0) {
    renderer.SetOverdrawCounting(true);
    renderer.Draw(frame);
    state.counters["fragmentsPerPixel"] = renderer.FragmentsPerPixel();
  }
}
BENCHMARK(BM_RasterLevelFrame)
    ->ArgNames({"before", "samples"})
    ->Args({1, 4})
    ->Args({0, 4})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
