// Render demo: draws the sample board offscreen and writes a PNG, or shows it animated in a window.
//   carchain_render_demo [--out FILE] [--size WxH] [--tilt DEGREES] [--time SECONDS] [--crop X,Y,W,H]
//                        [--shapes] [--window [--frames N]]
// --shapes draws every interface shape on a sheet instead of the board.
// --crop writes only that rectangle of the frame (pixels from the top-left), for a close look at details.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BoardSample.h"
#include "art/GameArt.h"
#include "platform/OffscreenContext.h"
#include "platform/Renderer.h"
#include "platform/Window.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int Fail(const std::string& message) {
  std::fprintf(stderr, "render demo: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "render_demo.png";
  cc::sample::BoardSampleOptions options;
  bool window = false;
  bool shapes = false;
  int maxFrames = 0;
  // A zero width or height means no crop.
  int crop[4] = {0, 0, 0, 0};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but comes last fails this test and ends up reported as an
    // unknown option.
    bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) {
      out = argv[++i];
    } else if (a == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return Fail("bad --size");
    } else if (a == "--tilt" && hasValue) {
      options.tilt = std::strtof(argv[++i], nullptr);
    } else if (a == "--time" && hasValue) {
      options.time = std::strtof(argv[++i], nullptr);
    } else if (a == "--crop" && hasValue) {
      if (std::sscanf(argv[++i], "%d,%d,%d,%d", &crop[0], &crop[1], &crop[2], &crop[3]) != 4)
        return Fail("bad --crop");
    } else if (a == "--shapes") {
      shapes = true;
    } else if (a == "--frames" && hasValue) {
      maxFrames = std::atoi(argv[++i]);
    } else if (a == "--window") {
      window = true;
    } else {
      return Fail("unknown option " + a);
    }
  }

  cc::InstallGameArt();
  cc::MeshRegistry& registry = cc::MeshRegistry::Shared();
  cc::sample::CarMeshes meshes = cc::sample::CarMeshes::Register(registry);
  cc::RenderFrame frame;
  // Constructed before any context exists; Init is called in each branch only after the window or
  // the offscreen context has been opened.
  cc::Renderer renderer;
  std::string error;

  // The window branch returns on its own, so --out, --crop and --shapes have no effect with it.
  if (window) {
    cc::Window win;
    if (!win.Open({}, &error))
      return Fail(error + "; without a display, leave out --window to render offscreen");
    if (!renderer.Init({kFont}, &error)) return Fail(error);
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    // A frame limit of 0 or less means running until the window is closed.
    for (; !win.ShouldClose() && (maxFrames <= 0 || frames < maxFrames); ++frames) {
      win.PollEvents();
      // The size is read again each frame, so the renderer and the layout follow a resized window.
      options.width = win.framebufferWidth();
      options.height = win.framebufferHeight();
      // Replaces any --time value with the seconds since the loop was set up, so the animation
      // speed does not depend on the frame rate.
      options.time = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
      renderer.Resize(options.width, options.height);
      cc::sample::BuildBoardFrame(frame, meshes, options);
      renderer.Draw(frame);
      win.SwapBuffers();
    }
    float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    std::printf("window %dx%d: %d frames in %.2f s, %d draw calls\n", options.width, options.height, frames,
                seconds, renderer.stats().drawCalls);
    return 0;
  }

  cc::OffscreenContext context;
  if (!context.Create(options.width, options.height, 4, &error)) return Fail(error);
  if (!renderer.Init({kFont}, &error)) return Fail(error);
  renderer.Resize(options.width, options.height);
  if (shapes) {
    cc::sample::BuildShapeSheet(frame, options.width, options.height);
  } else {
    cc::sample::BuildBoardFrame(frame, meshes, options);
  }
  renderer.Draw(frame);
  std::vector<uint8_t> pixels = context.ReadPixels();
  int outW = options.width, outH = options.height;
  if (crop[2] > 0 && crop[3] > 0) {
    // Checked before copying, since the row copy below does no bounds checks of its own. A crop
    // that touches the right or bottom edge is still accepted.
    if (crop[0] < 0 || crop[1] < 0 || crop[0] + crop[2] > outW || crop[1] + crop[3] > outH)
      return Fail("--crop lies outside the frame");
    std::vector<uint8_t> part(static_cast<size_t>(crop[2]) * crop[3] * 4);
    // Copies row by row, because the rows of the crop are not adjacent in the full frame. For a
    // crop at 100,50 of a 1080-wide frame the first byte is (50 * 1080 + 100) * 4 = 216400.
    for (int y = 0; y < crop[3]; ++y)
      std::copy_n(pixels.begin() + ((crop[1] + y) * outW + crop[0]) * 4, crop[2] * 4,
                  part.begin() + y * crop[2] * 4);
    pixels = std::move(part);
    // The output size changes only after the copy, which still needs outW as the full row length.
    outW = crop[2];
    outH = crop[3];
  }
  if (!cc::WritePngFile(out, outW, outH, pixels, &error)) return Fail(error);
  const cc::RenderStats& st = renderer.stats();
  // Reports the size of the rendered frame, not of the crop, because the statistics describe the
  // whole draw.
  std::printf("%s: %dx%d, %d draw calls, %d mesh instances, %d quads, %d triangles\n", out.c_str(),
              options.width, options.height, st.drawCalls, st.meshInstances, st.quadInstances, st.triangles);
  return 0;
}
