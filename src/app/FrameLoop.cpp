#include "app/FrameLoop.h"

#include <algorithm>

#include "app/App.h"
#include "runtime/Runtime.h"

namespace cc {

FrameLoop::FrameLoop(App& app, FrameLoopOptions options) : app_(app), options_(options) {}

bool FrameLoop::Tick(double now) {
  // Read afresh each time: a relaunch replaces the runtime mid-frame.
  const Runtime& runtime = app_.runtime();
  if (runtime.paused() || runtime.resumeCount() != resumes_) {
    last_.reset();
    resumes_ = runtime.resumeCount();
  }
  if (!ended_) {
    float dt = 0;
    if (options_.fixedFrame) {
      dt = *options_.fixedFrame;
    } else {
      dt = last_ ? static_cast<float>(now - *last_) : 1.0f / 60.0f;
      const float minFrame = 1.0f / static_cast<float>(std::max(1, app_.world().targetFrameRate));
      if (options_.capToTargetRate && last_ && dt < minFrame) return true;
      last_ = now;
    }
    ended_ = !app_.Frame(dt);
    if (app_.runtime().paused()) return !ended_;
  }
  if (draw) draw();
  return !ended_;
}

}  // namespace cc
