// FrameLoop: the game's one frame loop, driven by every shell. The desktop window calls Tick on each pass of
// its event loop, the web page on each animation frame, the headless runner back to back; each passes its
// clock's time.
//
// A frame lasts the fixed time when there is one (a headless run, or --dt), else the time since the previous
// frame by the clock (the first frame, with no previous one, a 60th of a second; the world caps long ones).
// With the rate cap, a tick that comes sooner than the game's target frame rate allows does nothing (a
// display refreshing faster than the game runs). After each frame the loop calls `draw`; once the run has
// ended it steps no more frames, but a tick still draws (the last frame stays on the page).
//
// While the game is paused a tick runs the queued commands (one may resume it) but steps and draws nothing.
// The first frame after a resume is timed as the first frame of a run is: the time away is not game time.
#pragma once

#include <functional>
#include <optional>

namespace cc {

class App;

struct FrameLoopOptions {
  std::optional<float> fixedFrame;  // seconds
  bool capToTargetRate = false;
};

class FrameLoop {
 public:
  FrameLoop(App& app, FrameLoopOptions options);

  // One pass of the shell's loop at `now` seconds of its clock; false once the run has ended.
  bool Tick(double now);
  bool ended() const { return ended_; }

  std::function<void()> draw;

 private:
  App& app_;
  FrameLoopOptions options_;
  std::optional<double> last_;
  unsigned resumes_ = 0;  // the runtime's resume count at the last tick
  bool ended_ = false;
};

}  // namespace cc
