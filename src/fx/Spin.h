// Spin: turns its object about the screen's normal.
#pragma once

#include "core/GameObject.h"

namespace cc {

// Turns its object about the screen's normal (its local z axis), at a steady rate; negative turns clockwise.
class Spin : public Behaviour<Spin> {
 public:
  float degreesPerSecond = 0;
  void Update() override;
};

}  // namespace cc
