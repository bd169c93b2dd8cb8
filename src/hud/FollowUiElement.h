// FollowUiElement: a world point under an interface element, for world things to fly to.
#pragma once

#include "core/Camera.h"
#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// Keeps a world object on the plane y = `height` under an interface element (where the main camera's ray
// through the element's centre meets it), so world things (coins) can fly to it.
class FollowUiElement : public Behaviour<FollowUiElement> {
 public:
  Ref<RectTransform> element;
  float height = 0;  // world y of the plane
  void LateUpdate() override;

 private:
  Ref<Camera> camera_;
};

}  // namespace cc
