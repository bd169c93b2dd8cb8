#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/FrameLoop.h"
#include "app/Shell.h"
#include "automation/Automation.h"
#include "base/Input.h"
#include "base/Log.h"
#include "level/SettingsKeys.h"
#include "platform/OffscreenContext.h"
#include "platform/Process.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "runtime/Runtime.h"
#include "runtime/SceneRender.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
// The font's distance-field atlas, baked at build time (tools/FontBake.cpp): an installed game carries it,
// a build tree has it in its assets.
std::string FontPath() {
  if (std::string share = InstalledShareDir("carchain"); !share.empty())
    return share + "/DejaVuSans-Bold.atlas";
  return CARCHAIN_FONT_ATLAS;
}

MeshDetail Detail(const App& app) { return app.options().fullDetail ? MeshDetail::Full : MeshDetail::BySize; }

struct Offscreen {
  OffscreenContext context;
  Renderer renderer;
  RenderFrame frame;
  std::string failure;  // why offscreen drawing cannot be had, once it has failed
};

void InstallOffscreenScreenshots(App& app) {
  auto state = std::make_shared<Offscreen>();
  app.screenshot = [state, &app](const std::string& path) -> std::string {
    Offscreen& s = *state;
    if (!s.failure.empty()) return s.failure;
    std::string error;
    const int w = Screen::width(), h = Screen::height();
    if (!s.context.valid()) {
      if (!s.context.Create(w, h, 4, &error) || !s.renderer.Init({FontPath()}, &error)) {
        s.failure = "no offscreen drawing for screenshots: " + error;
        return s.failure;
      }
      s.renderer.Resize(w, h);
    }
    s.context.MakeCurrent();
    BuildRenderFrame(app.world(), w, h, s.frame, &s.renderer.font(), Detail(app));
    s.renderer.Draw(s.frame);
    if (!s.context.WritePng(path, &error)) return error;
    return "";
  };
}

}  // namespace

int HeadlessShell::Run(App& app) {
  InstallOffscreenScreenshots(app);
  FrameLoop loop(app, {.fixedFrame = app.frameTime()});
  while (loop.Tick(0)) {
  }
  return app.Finish();
}

int DesktopShell::Run(App& app) {
  Window window;
  WindowOptions opts;
  if (app.options().sizeGiven) {
    opts.width = app.options().width;
    opts.height = app.options().height;
  } else {
    // A phone's shape, as tall as the screen allows: a fixed 1170 units overflows a 1080p monitor.
    opts.fitWorkArea = true;
  }
  std::string error;
  if (!window.Open(opts, &error)) {
    // One line: the problem, and what to do without a display.
    Log::Error(error + "; to run without a display use --headless (see carchain --help)");
    return 1;
  }
  // Multisampling costs a software rasteriser several times the frame (the shapes smooth their own edges):
  // such a window is opened again without it, as the web page does.
  const std::string drawer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool software =
      drawer.find("llvmpipe") != std::string::npos || drawer.find("softpipe") != std::string::npos;
  if (software) {
    window.Close();
    opts.samples = 0;
    if (!window.Open(opts, &error)) {
      Log::Error(error);
      return 1;
    }
  }
  Renderer renderer;
  if (!renderer.Init({FontPath()}, &error)) {
    Log::Error(error);
    return 1;
  }
  // There every pixel shaded costs the processor: where the window keeps its picture, only what changed is
  // drawn again.
  renderer.SetRetained(software && window.KeepBackBuffer());
  auto resize = [&](int w, int h) {
    Screen::SetSize(w, h);
    renderer.Resize(w, h);
  };
  resize(window.framebufferWidth(), window.framebufferHeight());
  window.SetPointerCallback([](const PointerEvent& e) { Input::Feed(e); });
  // Minimised, the game pauses; without the focus only when the player asked for that.
  // The runtime is looked up at each event: a relaunch replaces it.
  window.SetMinimiseCallback([&app](bool minimised) {
    Log::Write(minimised ? "window minimised: game paused" : "window restored: game resumed");
    if (minimised)
      app.runtime().Pause(PauseReason::Hidden);
    else
      app.runtime().Resume(PauseReason::Hidden);
  });
  window.SetFocusCallback([&app](bool focused) {
    if (focused) {
      app.runtime().Resume(PauseReason::Unfocused);
    } else if (SettingsStore::Current().GetInt(SettingsKeys::kPauseWhenUnfocused) != 0) {
      Log::Write("window lost the focus: game paused");
      app.runtime().Pause(PauseReason::Unfocused);
    }
  });

  RenderFrame frame;
  // Screenshots draw the current state at once into the back buffer and read it back.
  app.screenshot = [&](const std::string& path) -> std::string {
    const int w = Screen::width(), h = Screen::height();
    BuildRenderFrame(app.world(), w, h, frame, &renderer.font(), Detail(app));
    renderer.Draw(frame);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> flipped(rgba.size());
    for (int y = 0; y < h; ++y)
      std::copy_n(&rgba[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4,
                  &flipped[static_cast<size_t>(y) * w * 4]);
    std::string err;
    return WritePngFile(path, w, h, flipped, &err) ? std::string() : err;
  };
  FrameLoop loop(app, {.fixedFrame = app.options().dt, .capToTargetRate = true, .paced = true});
  loop.build = [&](RenderFrame& f) {
    BuildRenderFrame(app.world(), Screen::width(), Screen::height(), f, &renderer.font(), Detail(app));
  };
  loop.present = [&](const RenderFrame& f) {
    renderer.Draw(f);
    window.SwapBuffers();
  };
  window.SetResizeCallback([&](int w, int h) {
    resize(w, h);
    loop.Invalidate();
  });
  Automation::AddStateWriter([&loop](nlohmann::json& s) { s["drawn"] = loop.presented(); });
  const auto start = std::chrono::steady_clock::now();
  auto clock = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  while (!window.ShouldClose()) {
    // The window sleeps until the next frame is due or something happens (a touch wakes it at once);
    // paused, until it is restored, or briefly for a script's next command.
    const double wait = app.runtime().paused() ? (app.runtime().pausedBy(PauseReason::Command) ? 0.01 : 0.25)
                                               : loop.SecondsToNextFrame(clock());
    if (wait > 0)
      window.WaitEvents(wait);
    else
      window.PollEvents();
    if (!loop.Tick(clock())) break;
  }
  app.screenshot = {};
  return app.Finish();
}

}  // namespace cc
