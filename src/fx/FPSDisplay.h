// FPSDisplay: a small diagnostic label with a smoothed frame rate, "(60 fps)". The frame time is an
// exponential moving average that closes a tenth of the gap each frame; it starts at 0, so the first frame
// reads ten times the real rate and the read-out settles within a few dozen frames.
#pragma once

#include <string>

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

class FPSDisplay : public Behaviour<FPSDisplay> {
 public:
  float deltaTime = 0;  // the smoothed frame time, seconds
  Ref<Text> text;

  // Whether the level scene shows the read-out (off in a normal build; `--fps` turns it on).
  static bool shown;

  void Update() override;

  // Takes one frame's duration into the average and returns the read-out.
  std::string Tick(float frameSeconds);
  // 1 / frameTime rounded half away from zero, as "(N fps)".
  static std::string Format(float frameTime);
};

}  // namespace cc
