// WideScreenPlacement: puts its rectangle at one anchored position on narrow screens and at another on wide
// ones (MatchNarrowerSide::IsWide), checked every frame so a window turned or resized follows.
#pragma once

#include "base/Math.h"
#include "core/GameObject.h"

namespace cc {

class WideScreenPlacement : public Behaviour<WideScreenPlacement> {
 public:
  Vector2 narrowPosition;
  Vector2 widePosition;

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace cc
