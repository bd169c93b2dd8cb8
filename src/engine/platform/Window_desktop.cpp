/*
 * Opens a GLFW window with an OpenGL ES 3 context made through EGL, and turns GLFW's C callbacks
 * into calls of the std::functions held in Impl. Open starts GLFW, creates and places the window,
 * makes the context current and then registers the callbacks, which find Impl through the window's
 * user pointer. PollEvents and WaitEvents deliver the events, with pointer positions scaled by the
 * framebuffer size cached in Impl. Close undoes Open and may be repeated; Open and the destructor
 * both go through it.
 */
#include <EGL/egl.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_EGL
#include <GLFW/glfw3native.h>

#include <algorithm>
#include <string>

#include "platform/Window.h"

namespace cc {

namespace {
// GLFW reports errors through a plain function pointer with no user data, so the text waits in a
// global until Open puts it in its message.
std::string gLastGlfwError;
void OnGlfwError(int /*code*/, const char* description) { gLastGlfwError = description ? description : ""; }
}  // namespace

struct Window::Impl {
  GLFWwindow* window = nullptr;
  bool glfwStarted = false;
  int fbWidth = 0, fbHeight = 0;
  std::function<void(const PointerEvent&)> onPointer;
  std::function<void(int, int)> onResize;
  std::function<void(bool)> onMinimise;
  std::function<void(bool)> onFocus;

  // Cursor positions come in window units; the game works in framebuffer pixels.
  PointerEvent Event(PointerAction action, double x, double y) const {
    // With a window 540 units wide and a framebuffer of 1080 pixels, x = 100 becomes 200. A window
    // size of zero gives a scale of 1 instead of a division by zero.
    int ww = 1, wh = 1;
    glfwGetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(fbWidth) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(fbHeight) / wh : 1.0f;
    return {action, {static_cast<float>(x) * sx, static_cast<float>(y) * sy}};
  }
};

ScreenBox FitToWorkArea(int width, int height, const ScreenBox& workArea, int frameLeft, int frameTop,
                        int frameRight, int frameBottom) {
  const int roomW = std::max(1, workArea.width - frameLeft - frameRight);
  const int roomH = std::max(1, workArea.height - frameTop - frameBottom);
  const double aspect = static_cast<double>(std::max(1, width)) / std::max(1, height);
  ScreenBox box;
  // Full height is tried first: 540:1170 in a 1920x1040 area under a 30-unit title bar has 1010 of
  // height, so the box is 466 wide at x = 727, y = 30.
  box.height = roomH;
  box.width = static_cast<int>(roomH * aspect);
  // Too wide for the room, so the width decides: with only 400 across, the same aspect gives
  // 400x866.
  if (box.width > roomW) {
    box.width = roomW;
    box.height = static_cast<int>(roomW / aspect);
  }
  box.x = workArea.x + frameLeft + (roomW - box.width) / 2;
  box.y = workArea.y + frameTop;
  return box;
}

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string* error) {
  // Reopening starts from a stopped GLFW, so hints set for an earlier window (such as the hidden
  // one below) do not carry over.
  Close();
  Impl& w = *impl_;
  glfwSetErrorCallback(OnGlfwError);
  gLastGlfwError.clear();
  if (!glfwInit()) {
    if (error) *error = "cannot open a window: no display (" + gLastGlfwError + ")";
    return false;
  }
  w.glfwStarted = true;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  // KeepBackBuffer needs an EGL surface, which a context made through another API would not have.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_SAMPLES, options.samples);
  glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
  if (options.fitWorkArea) glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  w.window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (!w.window) {
    if (error) *error = "cannot open a window with OpenGL ES 3 (" + gLastGlfwError + ")";
    // Close also stops the GLFW started above, so a failed Open leaves nothing running.
    Close();
    return false;
  }
  if (options.fitWorkArea) {
    // The frame's size is known only once the window exists: size and place it before it is shown.
    ScreenBox area;
    // Without a monitor the area stays zero, and the window is shown at the size it was created
    // with.
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
      glfwGetMonitorWorkarea(monitor, &area.x, &area.y, &area.width, &area.height);
    int left = 0, top = 0, right = 0, bottom = 0;
    glfwGetWindowFrameSize(w.window, &left, &top, &right, &bottom);
    if (area.width > 0 && area.height > 0) {
      const ScreenBox box = FitToWorkArea(options.width, options.height, area, left, top, right, bottom);
      glfwSetWindowSize(w.window, box.width, box.height);
      glfwSetWindowPos(w.window, box.x, box.y);
    }
    glfwShowWindow(w.window);
  }
  glfwMakeContextCurrent(w.window);
  glfwSwapInterval(options.vsync ? 1 : 0);
  glfwGetFramebufferSize(w.window, &w.fbWidth, &w.fbHeight);
  // The callbacks below use this pointer unchecked, so it is set before they are registered. Impl
  // lives on the heap and keeps its address as long as the Window does.
  glfwSetWindowUserPointer(w.window, &w);

  glfwSetMouseButtonCallback(w.window, [](GLFWwindow* win, int button, int action, int /*mods*/) {
    auto* self = static_cast<Impl*>(glfwGetWindowUserPointer(win));
    if (button != GLFW_MOUSE_BUTTON_LEFT || !self->onPointer) return;
    double x, y;
    // A button event carries no position, so the cursor is asked for it.
    glfwGetCursorPos(win, &x, &y);
    self->onPointer(self->Event(action == GLFW_PRESS ? PointerAction::Press : PointerAction::Release, x, y));
  });
  glfwSetCursorPosCallback(w.window, [](GLFWwindow* win, double x, double y) {
    auto* self = static_cast<Impl*>(glfwGetWindowUserPointer(win));
    if (self->onPointer) self->onPointer(self->Event(PointerAction::Move, x, y));
  });
  glfwSetFramebufferSizeCallback(w.window, [](GLFWwindow* win, int width, int height) {
    auto* self = static_cast<Impl*>(glfwGetWindowUserPointer(win));
    // The new size is stored before onResize runs, so a handler that calls framebufferWidth or
    // Event's scaling sees the same numbers.
    self->fbWidth = width;
    self->fbHeight = height;
    if (self->onResize) self->onResize(width, height);
  });
  glfwSetWindowIconifyCallback(w.window, [](GLFWwindow* win, int iconified) {
    auto* self = static_cast<Impl*>(glfwGetWindowUserPointer(win));
    if (self->onMinimise) self->onMinimise(iconified == GLFW_TRUE);
  });
  glfwSetWindowFocusCallback(w.window, [](GLFWwindow* win, int focused) {
    auto* self = static_cast<Impl*>(glfwGetWindowUserPointer(win));
    if (self->onFocus) self->onFocus(focused == GLFW_TRUE);
  });
  return true;
}

void Window::Close() {
  Impl& w = *impl_;
  // The window goes before GLFW itself. The std::functions stay set, so a later Open uses them
  // again.
  if (w.window) glfwDestroyWindow(w.window);
  w.window = nullptr;
  if (w.glfwStarted) glfwTerminate();
  w.glfwStarted = false;
}

bool Window::isOpen() const { return impl_->window != nullptr; }
// No window counts as closed, so a loop on ShouldClose ends after Close or a failed Open.
bool Window::ShouldClose() const { return !impl_->window || glfwWindowShouldClose(impl_->window); }
void Window::PollEvents() { glfwPollEvents(); }
void Window::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
void Window::SwapBuffers() {
  if (impl_->window) glfwSwapBuffers(impl_->window);
}

bool Window::KeepBackBuffer() {
  if (!impl_->window) return false;
  EGLDisplay display = glfwGetEGLDisplay();
  EGLSurface surface = glfwGetEGLSurface(impl_->window);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
  EGLint behaviour = 0;
  // A surface may refuse the attribute, so the value is read back and true is returned only if it
  // took effect.
  return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE &&
         eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
         behaviour == EGL_BUFFER_PRESERVED;
}
int Window::framebufferWidth() const { return impl_->fbWidth; }
int Window::framebufferHeight() const { return impl_->fbHeight; }
void Window::SetPointerCallback(std::function<void(const PointerEvent&)> callback) {
  // The GLFW callbacks look this up at each event, so it can be set or replaced before or after
  // Open.
  impl_->onPointer = std::move(callback);
}
void Window::SetResizeCallback(std::function<void(int, int)> callback) {
  impl_->onResize = std::move(callback);
}
void Window::SetMinimiseCallback(std::function<void(bool)> callback) {
  impl_->onMinimise = std::move(callback);
}
void Window::SetFocusCallback(std::function<void(bool)> callback) { impl_->onFocus = std::move(callback); }

}  // namespace cc
