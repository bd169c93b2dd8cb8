// Window: the desktop game window with its GL context, and the mouse as the game's pointer.
// Desktop implementation in Window_desktop.cpp (GLFW, OpenGL ES 3 through EGL).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Input.h"

namespace cc {

struct WindowOptions {
  int width = 540;  // window size in screen units; a phone in portrait
  int height = 1170;
  // Sized instead to fill the primary monitor's work area (less the window's frame) at width:height.
  bool fitWorkArea = false;
  std::string title = "Carchain";
  bool resizable = true;
  bool vsync = true;
  int samples = 4;  // multisampling of the default framebuffer
};

// A rectangle in screen units: a monitor's work area, or where a window's content goes.
struct ScreenBox {
  int x = 0, y = 0, width = 0, height = 0;
};
// The largest content box of aspect width:height that, with a frame of the given sizes round it, fits the
// work area, centred across it and at its top.
ScreenBox FitToWorkArea(int width, int height, const ScreenBox& workArea, int frameLeft, int frameTop,
                        int frameRight, int frameBottom);

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current. Without a display (or without OpenGL ES 3) returns false
  // with the reason in `error`.
  bool Open(const WindowOptions& options, std::string* error);
  void Close();
  bool isOpen() const;

  bool ShouldClose() const;
  void PollEvents();  // delivers pointer, resize, minimise and focus callbacks
  // As PollEvents, but sleeps until an event comes or `seconds` have passed.
  void WaitEvents(double seconds);
  void SwapBuffers();
  // Asks that the back buffer keep its picture across SwapBuffers (EGL's preserved swap), so that a frame
  // may draw over the last one; true when the window system does so.
  bool KeepBackBuffer();

  int framebufferWidth() const;
  int framebufferHeight() const;

  // Press and release of the left button and every cursor move, in framebuffer pixels from the top-left
  // corner.
  void SetPointerCallback(std::function<void(const PointerEvent&)> callback);
  // New framebuffer size in pixels.
  void SetResizeCallback(std::function<void(int, int)> callback);
  // The window was minimised (true) or restored (false).
  void SetMinimiseCallback(std::function<void(bool)> callback);
  // The window gained (true) or lost (false) the keyboard focus.
  void SetFocusCallback(std::function<void(bool)> callback);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cc
