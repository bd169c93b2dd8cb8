// FitInParent: scales its element down (never up) so that `size` plus a margin on every side fits inside
// its parent's rectangle: a card taller than a short or notched screen's safe area shrinks to fit it.
#pragma once

#include "core/GameObject.h"

namespace cc {

class FitInParent : public Behaviour<FitInParent> {
 public:
  Vector2 size{100, 100};
  float margin = 0;

  // The scale that fits size plus margins into room (at most 1).
  static float ScaleFor(Vector2 size, float margin, Vector2 room);

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace cc
