// Recorder: writes a session's input as a replay script. Every raw pointer event fed before a frame is
// written as a `pointer` command, each frame as `frames` (runs of frames without input are merged), and
// each change of frame time as `dt`, each change of the screen as `size` or `safeInsets`, a kill and
// relaunch as `relaunch`, and a time in the background as `pause` and `resume`. Run headless with the same
// seed, the script replays the session frame for frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Input.h"
#include "base/Math.h"

namespace cc {

class Recorder {
 public:
  // sets: the run's --set items, named in the header's replay command.
  Recorder(uint64_t seed, bool seedGiven, std::vector<std::string> sets = {});
  ~Recorder();

  // Called once per frame, just before the world steps with frameSeconds (a change of the screen's size or
  // safe insets since the last frame is written first).
  void EndFrame(float frameSeconds);
  // The app was killed and started again here.
  void Relaunch();
  // The app went into the background (paused) or came back.
  void Paused(bool paused);
  // The script so far.
  std::string Text() const;
  // Writes the script to path; false with error naming the file and the reason when it is not written whole.
  bool WriteTo(const std::string& path, std::string& error) const;

 private:
  void FlushFrames();
  uint64_t seed_;
  bool seedGiven_;
  std::vector<std::string> sets_;
  std::string body_;
  float dt_ = 0;
  int width_, height_;  // the screen at the start, and as last written
  int lastWidth_, lastHeight_;
  Screen::Insets insets_, lastInsets_;
  long long pendingFrames_ = 0;
  long long frames_ = 0;
};

}  // namespace cc
