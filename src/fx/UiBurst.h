// UiBurst: a small interface effect that plays each time its object is shown: the object grows from
// fromScale to toScale while its canvas group fades out, and each child flies from the centre out to the
// place it was laid out at. Used for the goal icons' start burst and the goal counters' landing flashes.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "ui/UiCanvas.h"

namespace cc {

class UiBurst : public Behaviour<UiBurst> {
 public:
  float duration = 0.45f;
  float fromScale = 0.4f;
  float toScale = 1.3f;
  float startAlpha = 1;
  Ref<CanvasGroup> group;

  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<Vector3> childEnds_;  // children's laid-out local positions, where they fly to
};

}  // namespace cc
