// Web entry point: the game in the page's canvas. WebGL 2 comes from the page's canvas (not a GLFW window,
// which would size the canvas itself and undo the page's device-pixel-ratio sizing), touches and the mouse
// become the game's one pointer, settings live in localStorage, sound goes through Emscripten's OpenAL, and
// the page's automation bridge reads the state and queues script commands.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "app/Shell.h"
#include "app/WebBridge.h"
#include "art/GameArt.h"
#include "automation/Automation.h"
#include "automation/Script.h"
#include "base/Input.h"
#include "base/Log.h"
#include "base/PrimaryPointer.h"
#include "level/SettingsKeys.h"
#include "platform/HapticMotor.h"
#include "platform/Renderer.h"
#include "platform/WebStore.h"
#include "runtime/Runtime.h"
#include "runtime/SceneRender.h"

namespace cc {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontPath = "/assets/DejaVuSans-Bold.atlas";  // baked by scripts/build-web.sh

// The page's shell: the canvas with its touches and mouse, and the animation frames that drive the loop.
struct WebShell final : Shell {
  // Plays the initialised app from the browser's animation frames; returns at once.
  int Run(App& app) override;

  std::unique_ptr<App> app;
  std::unique_ptr<FrameLoop> loop;
  bool multisample = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
  Renderer renderer;
  PrimaryPointer pointer;
  int width = 0, height = 0;  // canvas backing size in pixels
};

// The page's one shell, reached from the browser's callbacks.
WebShell& Page() {
  static WebShell shell;
  return shell;
}

// Events come in CSS pixels; the game works in the canvas's backing pixels.
Vector2 ToScreen(double cssX, double cssY) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const WebShell& shell = Page();
  const double sx = cssWidth > 0 ? shell.width / cssWidth : 1.0;
  const double sy = cssHeight > 0 ? shell.height / cssHeight : 1.0;
  return {static_cast<float>(cssX * sx), static_cast<float>(cssY * sy)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
  PrimaryPointer& pointer = Page().pointer;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const Vector2 at = ToScreen(touch.targetX, touch.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        pointer.TouchStart(touch.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        pointer.TouchMove(touch.identifier, at);
        break;
      default:
        pointer.TouchEnd(touch.identifier, at);
        break;
    }
  }
  // Handled: no scrolling, zooming, or mouse events derived from the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  // Window-wide listeners, so a drag that leaves the canvas still ends; the canvas fills the viewport from
  // its top-left corner, so client coordinates are canvas coordinates.
  const Vector2 at = ToScreen(event->clientX, event->clientY);
  PrimaryPointer& pointer = Page().pointer;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      pointer.MouseDown(at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      pointer.MouseMove(at);
      break;
    default:
      pointer.MouseUp(at);
      break;
  }
  return EM_FALSE;
}

void InstallInput() {
  // The primary pointer's changes go to the game's input as they happen; the frame samples them.
  Page().pointer.SetListener([](const PointerEvent& e) { Input::Feed(e); });
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
}

// clang-format off
// Whether the browser draws WebGL in software (no GPU, or one it does not trust), asked of a throw-away
// context: the page's canvas can be given its attributes only once.
EM_JS(int, carchain_software_webgl, (), {
  try {
    var gl = document.createElement("canvas").getContext("webgl2");
    if (!gl) return 0;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// Without WebGL 2 the game still runs (the bridge answers), but the page says it cannot be played.
void OpenGraphics() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // Multisampling triples the frame time of a software renderer; the shapes smooth their own edges anyway.
  WebShell& shell = Page();
  shell.multisample = carchain_software_webgl() == 0;
  attributes.antialias = shell.multisample ? EM_TRUE : EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  // The renderer needs only WebGL 2 itself; switching on every extension the browser offers costs the first
  // frame tens of milliseconds.
  attributes.enableExtensionsByDefault = EM_FALSE;
  shell.gl = emscripten_webgl_create_context(kCanvas, &attributes);
  if (shell.gl <= 0) {
    shell.gl = 0;
    Log::Write("Graphics: this browser cannot open WebGL 2 on the page's canvas");
    WebBridge::NotifyPage("webgl-unavailable");
    return;
  }
  emscripten_webgl_make_context_current(shell.gl);
  // The browser compiles the shaders while the game is built; FinishGraphics waits for them.
  shell.renderer.Prepare({kFontPath});
}

void FinishGraphics() {
  WebShell& shell = Page();
  if (!shell.gl) return;
  std::string error;
  if (!shell.renderer.Init({kFontPath}, &error)) {
    Log::Write("Graphics: " + error);
    WebBridge::NotifyPage("webgl-unavailable");
    shell.gl = 0;
  }
}

// Checks a command from the page before it reaches the game, which trusts what it runs.
void RunCommand(const nlohmann::json& command, CommandQueue::Done done) {
  WebShell& shell = Page();
  if (shell.loop->ended()) {
    done("the game has ended; reload the page to play again");
    return;
  }
  ScriptCommand checked{0, "", command};
  std::string problem = ValidateCommand(command, checked.kind);
  if (problem.empty()) problem = UnknownCondition(checked);
  if (!problem.empty()) {
    done(problem);
    return;
  }
  shell.app->Enqueue(std::move(checked), std::move(done));
}

// clang-format off
// The page going away and coming back: hidden (another tab or app, the screen off), put in the back-forward
// cache, or frozen by the browser to save power. Each tells the game whether the page is away now.
EM_JS(void, carchain_watch_page, (), {
  var tell = function(away) { Module["_carchain_page_away"](away ? 1 : 0); };
  var visible = function() { tell(document.visibilityState === "hidden"); };
  document.addEventListener("visibilitychange", visible);
  window.addEventListener("pagehide", function() { tell(true); });
  window.addEventListener("pageshow", visible);
  document.addEventListener("freeze", function() { tell(true); });
  document.addEventListener("resume", visible);
  window.addEventListener("blur", function() { Module["_carchain_page_focused"](0); });
  window.addEventListener("focus", function() { Module["_carchain_page_focused"](1); });
});

// The Web Audio context's state ("running", "suspended", "closed"), or "none" before sound has opened.
EM_JS(char*, carchain_audio_context_state, (), {
  var ctx = typeof AL !== "undefined" && AL.currentCtx;
  var text = ctx ? ctx.audioCtx.state : "none";
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

std::string AudioContextState() {
  char* text = carchain_audio_context_state();
  std::string state = text;
  free(text);
  return state;
}

// What the page adds to the game's state: the canvas, the pointer as the browser gave it, and whether
// progress is being kept.
void WriteWebState(nlohmann::json& s) {
  const WebShell& shell = Page();
  const PointerState& p = shell.pointer.Current();
  s["screen"] = {{"width", shell.width}, {"height", shell.height}};
  s["pointer"] = {{"held", p.held},
                  {"position", {p.position.x, p.position.y}},
                  {"presses", shell.pointer.Presses()},
                  {"moves", shell.pointer.Moves()},
                  {"releases", shell.pointer.Releases()}};
  const auto* store = dynamic_cast<const WebStore*>(&SettingsStore::Current());
  s["storage"] = {{"persistent", store && store->IsPersistent()}};
  s["graphics"] = {{"webgl2", shell.gl != 0}, {"multisample", shell.gl != 0 && shell.multisample}};
  s["audioContext"] = AudioContextState();
  s["drawn"] = shell.loop ? shell.loop->presented() : 0;
}

// clang-format off
// The page's safe-area insets (CSS env(), set by a notch, rounded corners or a home indicator under
// viewport-fit=cover) in CSS pixels, read from a hidden probe padded by them; order left, top, right, bottom.
EM_JS(void, carchain_safe_insets, (double* out), {
  var probe = document.getElementById("safe-area-probe");
  if (!probe) {
    probe = document.createElement("div");
    probe.id = "safe-area-probe";
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) " +
        "env(safe-area-inset-left)";
    document.body.appendChild(probe);
  }
  var cs = getComputedStyle(probe);
  var sides = [cs.paddingLeft, cs.paddingTop, cs.paddingRight, cs.paddingBottom];
  for (var i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = parseFloat(sides[i]) || 0;
});
// clang-format on

void ReadCanvasSize() {
  WebShell& shell = Page();
  emscripten_get_canvas_element_size(kCanvas, &shell.width, &shell.height);
  Screen::SetSize(shell.width, shell.height);
  // The insets change with the orientation: read them every half second or so, in canvas pixels.
  static int frames = 0;
  if (frames++ % 30 != 0) return;
  double css[4] = {0, 0, 0, 0};
  carchain_safe_insets(css);
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double sx = cssWidth > 0 ? shell.width / cssWidth : 1.0;
  const double sy = cssHeight > 0 ? shell.height / cssHeight : 1.0;
  Screen::SetSafeInsets({static_cast<float>(css[0] * sx), static_cast<float>(css[1] * sy),
                         static_cast<float>(css[2] * sx), static_cast<float>(css[3] * sy)});
}

void Present(const RenderFrame& frame) {
  WebShell& shell = Page();
  if (shell.gl) shell.renderer.Draw(frame);
}

// One animation frame of the page. A "quit" ends the run; the last frame stays on the page.
void Frame() {
  WebShell& shell = Page();
  ReadCanvasSize();
  WebBridge::Tick();
  if (shell.gl && (shell.renderer.width() != shell.width || shell.renderer.height() != shell.height)) {
    shell.renderer.Resize(shell.width, shell.height);
    shell.loop->Invalidate();
  }
  const bool wasRunning = !shell.loop->ended();
  shell.loop->Tick(emscripten_get_now() / 1000.0);
  if (wasRunning && shell.loop->ended()) Log::Write("The game has ended");
}

int WebShell::Run(App& game) {
  FinishGraphics();
  ReadCanvasSize();
  loop = std::make_unique<FrameLoop>(
      game, FrameLoopOptions{.fixedFrame = std::nullopt, .capToTargetRate = false, .paced = true});
  loop->build = [this](RenderFrame& f) { BuildRenderFrame(app->world(), width, height, f); };
  loop->present = Present;
  Automation::AddStateWriter(WriteWebState);
  WebBridge::SetStateProvider([] { return Automation::State(); });
  WebBridge::SetRecordProvider([this] { return app->RecordedScript(); });
  WebBridge::SetCommandRunner(RunCommand);
  carchain_watch_page();
  emscripten_set_main_loop(Frame, 0, EM_TRUE);
  return 0;
}

}  // namespace
}  // namespace cc

// The page is away (1) or back (0): the game pauses with a finger that was down let go, and resumes.
extern "C" EMSCRIPTEN_KEEPALIVE void carchain_page_away(int away) {
  using namespace cc;
  WebShell& shell = Page();
  if (!shell.app) return;
  Runtime& runtime = shell.app->runtime();
  if (away != 0 && !runtime.pausedBy(PauseReason::Hidden)) {
    shell.pointer.Cancel();
    Log::Write("page hidden: game paused");
    runtime.Pause(PauseReason::Hidden);
  } else if (away == 0 && runtime.pausedBy(PauseReason::Hidden)) {
    Log::Write("page shown: game resumed");
    runtime.Resume(PauseReason::Hidden);
  }
}

// The window lost (0) or regained (1) the focus without the page being hidden: the game pauses only when
// the player asked for that in the settings.
extern "C" EMSCRIPTEN_KEEPALIVE void carchain_page_focused(int focused) {
  using namespace cc;
  WebShell& shell = Page();
  if (!shell.app) return;
  Runtime& runtime = shell.app->runtime();
  if (focused != 0) {
    if (runtime.pausedBy(PauseReason::Unfocused)) Log::Write("page focused: game resumed");
    runtime.Resume(PauseReason::Unfocused);
  } else if (SettingsStore::Current().GetInt(SettingsKeys::kPauseWhenUnfocused) != 0 &&
             !runtime.pausedBy(PauseReason::Unfocused)) {
    shell.pointer.Cancel();
    Log::Write("page lost the focus: game paused");
    runtime.Pause(PauseReason::Unfocused);
  }
}

int main() {
  using namespace cc;
  WebShell& shell = Page();
  InstallGameArt();  // the renderer opens before the game
  InstallBrowserHapticMotor();
  OpenGraphics();
  InstallInput();

  Options options;
  options.headless = false;
  options.recordSession = true;
  emscripten_get_canvas_element_size(kCanvas, &options.width, &options.height);
  shell.app = std::make_unique<App>(options);
  if (int status = shell.app->Init(); status >= 0) {
    // The content that ships with the page is broken: nothing can be played.
    Log::Write("The game could not start (status " + std::to_string(status) + ")");
    EM_ASM({
      if (Module["onAbort"]) Module["onAbort"]("start");
    });
    return status;
  }
  return shell.Run(*shell.app);
}
