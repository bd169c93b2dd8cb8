// GreetingPlacement: where the tutorial's guide stands for the greeting.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// Places the guide for the greeting when it first shows: a little below the middle of the screen (its centre
// at `share` of the canvas's height, at least `minY` above the bottom edge), whatever its height. Step 1
// moves it down to the bottom.
class GreetingPlacement : public Behaviour<GreetingPlacement> {
 public:
  Ref<Canvas> canvas;
  float minY = 0;
  float share = 0;

  void OnEnable() override;

 private:
  bool placed_ = false;
};

}  // namespace cc
