// Web entry point, a stand-in until the game loop lands: opens WebGL 2 on the page's canvas, turns touches
// and the mouse into the primary pointer, keeps settings in the browser's storage and answers the automation
// bridge. Each frame it clears the screen and marks the held pointer with a square, which is enough to see
// input reach the program and to drive the browser tests.
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "app/WebBridge.h"
#include "platform/Log.h"
#include "platform/PrimaryPointer.h"
#include "platform/WebStore.h"

namespace cc {
namespace {

constexpr const char* kCanvas = "#canvas";

struct App {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
  ALCdevice* audioDevice = nullptr;
  ALCcontext* audioContext = nullptr;
  std::unique_ptr<WebStore> store;
  PrimaryPointer pointer;
  PointerState frame;
  int width = 0, height = 0;  // canvas backing size in pixels
  long long frameCount = 0;
  double time = 0;  // seconds of game time
  double lastNow = 0;
  // The command waiting for game time, if any.
  int framesLeft = 0;
  double secondsLeft = 0;
  CommandQueue::Done waiting;
};

App& Get() {
  static App app;
  return app;
}

// Canvas pixels per CSS pixel: events come in CSS pixels, the game works in screen (backing) pixels.
Vector2 ToScreen(long cssX, long cssY) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const App& app = Get();
  const float sx = cssWidth > 0 ? static_cast<float>(app.width / cssWidth) : 1.0f;
  const float sy = cssHeight > 0 ? static_cast<float>(app.height / cssHeight) : 1.0f;
  return {static_cast<float>(cssX) * sx, static_cast<float>(cssY) * sy};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
  PrimaryPointer& pointer = Get().pointer;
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
  PrimaryPointer& pointer = Get().pointer;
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

bool OpenGraphics() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  App& app = Get();
  app.gl = emscripten_webgl_create_context(kCanvas, &attributes);
  if (app.gl <= 0) {
    Log::Write("Graphics: this browser cannot open WebGL 2 on the page's canvas");
    WebBridge::NotifyPage("webgl-unavailable");
    return false;
  }
  emscripten_webgl_make_context_current(app.gl);
  return true;
}

// The browser keeps the audio context suspended until the first touch; the page resumes it then.
void OpenAudio() {
  App& app = Get();
  app.audioDevice = alcOpenDevice(nullptr);
  if (app.audioDevice) app.audioContext = alcCreateContext(app.audioDevice, nullptr);
  if (app.audioContext) {
    alcMakeContextCurrent(app.audioContext);
  } else {
    Log::Write("Audio: no audio device; playing silently");
  }
}

void InstallInput() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
}

// Finishes the waiting command once its game time has passed.
void AdvanceWaiting(double dt) {
  App& app = Get();
  if (!app.waiting) return;
  if (app.framesLeft > 0) --app.framesLeft;
  app.secondsLeft -= dt;
  if (app.framesLeft <= 0 && app.secondsLeft <= 0) {
    CommandQueue::Done done = std::move(app.waiting);
    app.waiting = nullptr;
    done("");
  }
}

bool ReadPoint(const nlohmann::json& value, Vector2* out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  *out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

std::string RunPointer(const nlohmann::json& pointer) {
  PrimaryPointer& p = Get().pointer;
  Vector2 at;
  if (pointer.contains("down") && ReadPoint(pointer["down"], &at)) {
    p.MouseDown(at);
  } else if (pointer.contains("move") && ReadPoint(pointer["move"], &at)) {
    p.MouseMove(at);
  } else if (pointer.contains("up")) {
    p.MouseUp(p.Current().position);
  } else {
    return "pointer needs {\"down\": [x, y]}, {\"move\": [x, y]} or {\"up\": true}";
  }
  return "";
}

std::string RunSet(const nlohmann::json& items) {
  if (!items.is_object()) return "set needs an object of keys and values";
  for (const auto& [key, value] : items.items()) {
    const bool isInt =
        value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
    if (!isInt && !value.is_string()) return "set: \"" + key + "\" needs an integer or a string";
  }
  for (const auto& [key, value] : items.items()) {
    if (value.is_number_integer()) {
      Get().store->SetInt(key, value.get<int>());
    } else {
      Get().store->SetString(key, value.get<std::string>());
    }
  }
  return "";
}

void RunCommand(const nlohmann::json& command, CommandQueue::Done done) {
  App& app = Get();
  if (command.contains("frames") && command["frames"].is_number_integer()) {
    app.framesLeft = std::max(0, command["frames"].get<int>());
    app.secondsLeft = 0;
    app.waiting = std::move(done);
  } else if (command.contains("wait") && command["wait"].is_number()) {
    app.framesLeft = 0;
    app.secondsLeft = command["wait"].get<double>();
    app.waiting = std::move(done);
  } else if (command.contains("pointer") && command["pointer"].is_object()) {
    done(RunPointer(command["pointer"]));
  } else if (command.contains("set")) {
    done(RunSet(command["set"]));
  } else {
    done("unknown command: " + command.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

nlohmann::json State() {
  const App& app = Get();
  const PointerState& p = app.pointer.Current();
  return {
      {"frame", app.frameCount},
      {"time", app.time},
      {"screen", {{"width", app.width}, {"height", app.height}}},
      {"pointer",
       {{"held", p.held},
        {"position", {p.position.x, p.position.y}},
        {"presses", app.pointer.Presses()},
        {"moves", app.pointer.Moves()},
        {"releases", app.pointer.Releases()}}},
      {"settings", app.store->ToJson()},
      {"storage", {{"persistent", app.store->IsPersistent()}}},
      {"log", Log::Lines()},
  };
}

void Frame() {
  App& app = Get();
  const double now = emscripten_get_now() / 1000.0;
  // A hidden tab stops frames; do not let the game jump ahead by the whole pause.
  const double dt = app.lastNow > 0 ? std::clamp(now - app.lastNow, 0.0, 0.1) : 1.0 / 60.0;
  app.lastNow = now;

  WebBridge::Tick();
  app.frame = app.pointer.TakeFrame();
  ++app.frameCount;
  app.time += dt;
  AdvanceWaiting(dt);

  emscripten_get_canvas_element_size(kCanvas, &app.width, &app.height);
  if (!app.gl) return;
  glViewport(0, 0, app.width, app.height);
  glDisable(GL_SCISSOR_TEST);
  // Darker than the page behind the canvas, so a frame that was never drawn is easy to tell apart.
  glClearColor(0.11f, 0.17f, 0.23f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (app.frame.held) {
    const int size = std::max(24, app.width / 8);
    const int x = static_cast<int>(app.frame.position.x) - size / 2;
    const int y = app.height - static_cast<int>(app.frame.position.y) - size / 2;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, size, size);
    glClearColor(1.0f, 0.8f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

}  // namespace
}  // namespace cc

int main() {
  using namespace cc;
  App& app = Get();
  app.store = OpenBrowserStore([] { WebBridge::NotifyPage("storage-refused"); });
  OpenGraphics();
  OpenAudio();
  InstallInput();
  emscripten_get_canvas_element_size(kCanvas, &app.width, &app.height);
  WebBridge::SetStateProvider(State);
  WebBridge::SetCommandRunner(RunCommand);
  emscripten_set_main_loop(Frame, 0, EM_TRUE);
  return 0;
}
