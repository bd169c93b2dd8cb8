/*
 * Ticks from a shell become timed game frames and pictures. Tick works out the frame's length,
 * lets App::Frame run the due commands and step the game, then Draw builds and perhaps presents a
 * picture. last_ times the steps and lastBuilt_ the pictures, so a tick can step the game without
 * drawing it.
 */
#include "app/FrameLoop.h"

#include <algorithm>
#include <utility>

#include "app/App.h"
#include "runtime/Runtime.h"

namespace cc {

FrameLoop::FrameLoop(App& app, FrameLoopOptions options) : app_(app), options_(options) {}

double FrameLoop::SecondsToNextFrame(double now) const {
  if (!last_ || options_.fixedFrame) return 0;
  const double minFrame = 1.0 / std::max(1, app_.world().targetFrameRate);
  return std::max(0.0, *last_ + minFrame - now);
}

bool FrameLoop::Tick(double now) {
  const Runtime& runtime = app_.runtime();
  if (runtime.paused() || runtime.resumeCount() != resumes_) {
    last_.reset();
    if (runtime.resumeCount() != resumes_) invalid_ = true;
    resumes_ = runtime.resumeCount();
  }
  if (!ended_) {
    float dt = 0;
    if (options_.fixedFrame) {
      dt = *options_.fixedFrame;
    } else {
      dt = last_ ? static_cast<float>(now - *last_) : 1.0f / 60.0f;
      const float minFrame = 1.0f / static_cast<float>(std::max(1, app_.world().targetFrameRate));
      // Returning before last_ moves keeps the skipped time: at a 60 fps target with ticks every 7
      // ms, two are skipped and the third steps 21 ms.
      if (options_.capToTargetRate && last_ && dt < minFrame) return true;
      last_ = now;
    }
    ended_ = !app_.Frame(dt);
    if (runtime.paused()) return !ended_;
  }
  Draw(now);
  return !ended_;
}

void FrameLoop::Draw(double now) {
  if (!build || !present) return;
  if (options_.paced && !invalid_ && !app_.runtime().fullRate() && lastBuilt_) {
    // Half a frame of slack, so ticks that come a little early still keep the ambient cadence.
    const double period = 1.0 / options_.ambientRate - 0.5 / std::max(1, app_.world().targetFrameRate);
    if (now - *lastBuilt_ < period) return;
  }
  lastBuilt_ = now;
  build(next_);
  if (options_.paced && !invalid_ && next_ == shown_) return;
  std::swap(next_, shown_);
  present(shown_);
  invalid_ = false;
  ++presented_;
}

}  // namespace cc
