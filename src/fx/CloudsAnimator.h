// CloudsAnimator: on its first frame, pops a list of objects into view one after another, each growing
// from nothing to its own random size with a small overshoot. Meant for cloud puffs.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "core/Routine.h"

namespace cc {

class CloudsAnimator : public Behaviour<CloudsAnimator> {
 public:
  float minScale = 0.5f;
  float maxScale = 1;
  float animationDuration = 0.01f;
  float delayBetweenAnimations = 0.01f;
  std::vector<Ref<GameObject>> gameObjectsToScale;

  void Start() override;
  Routine ScaleGameObjectsWithDelay();
};

}  // namespace cc
