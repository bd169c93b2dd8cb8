// FrameLoop: the game's one frame loop, driven by every shell. The desktop window calls Tick on each pass of
// its event loop, the web page on each animation frame, the headless runner back to back; each passes its
// clock's time.
//
// A frame lasts the fixed time when there is one (a headless run, or --dt), else the time since the previous
// frame by the clock (the first frame, with no previous one, a 60th of a second; the world caps long ones).
// With the rate cap, a tick that comes sooner than the game's target frame rate allows does nothing (a
// display refreshing faster than the game runs). After each frame the loop builds the picture (`build`) and
// shows it (`present`); once the run has ended it steps no more frames, but a tick still draws.
//
// Paced (a window or a page), the game is stepped as always but drawn only as often as it needs
// (docs/frame-pacing.md): every frame while the runtime asks for the full rate; otherwise the picture is
// built at the ambient rate and shown only when it differs from the one on screen. So a still board is not
// drawn at all and slow ambience is drawn at the ambient rate, while what happens in the game stays exactly
// as it was.
//
// While the game is paused a tick runs the queued commands (one may resume it) but steps and draws nothing.
// The first frame after a resume is timed as the first frame of a run is: the time away is not game time.
#pragma once

#include <functional>
#include <optional>

#include "render/RenderFrame.h"

namespace cc {

class App;

struct FrameLoopOptions {
  std::optional<float> fixedFrame;  // seconds
  bool capToTargetRate = false;
  bool paced = false;
  // Pictures a second for slow changes, when paced: the exit arrows breathe at 0.7 Hz and the hint pulses at
  // 1.1 Hz, some twenty pictures to a breath.
  float ambientRate = 20;
};

class FrameLoop {
 public:
  FrameLoop(App& app, FrameLoopOptions options);

  // One pass of the shell's loop at `now` seconds of its clock; false once the run has ended.
  bool Tick(double now);
  bool ended() const { return ended_; }
  // Seconds from `now` until a tick can step the next frame: how long a shell may sleep (woken earlier by
  // input, so a first touch is still answered in the next frame).
  double SecondsToNextFrame(double now) const;
  // The next picture built is shown whatever it holds (the window was resized, uncovered or restored).
  void Invalidate() { invalid_ = true; }
  // Pictures shown since start.
  long long presented() const { return presented_; }

  std::function<void(RenderFrame&)> build;
  std::function<void(const RenderFrame&)> present;

 private:
  void Draw(double now);

  App& app_;
  FrameLoopOptions options_;
  std::optional<double> last_;
  std::optional<double> lastBuilt_;
  unsigned resumes_ = 0;  // the runtime's resume count at the last tick
  bool ended_ = false;
  bool invalid_ = true;
  long long presented_ = 0;
  RenderFrame next_, shown_;
};

}  // namespace cc
