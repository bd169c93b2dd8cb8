// PresetAnimations: plays one canned tween preset on its own object whenever it is enabled (looping
// scale, rotation, position or colour, a pop-in, or showing a child after a delay).
#pragma once

#include <string>

#include "base/Ease.h"
#include "core/GameObject.h"
#include "core/Tween.h"

namespace cc {

class PresetAnimations : public Behaviour<PresetAnimations> {
 public:
  enum class AnimationType {
    None = 0,
    ScaleLoop = 1,
    RotationLoop = 2,
    PositionLoop = 3,
    ScaleOnceAtStart = 4,
    ActivateChildAfterFewSecs = 5,
    ScaleRotationPositionLoop = 6,
    LoopingColor = 7
  };

  AnimationType animationType = AnimationType::None;
  Ease easeType = Ease::InOutSine;
  LoopType loopType = LoopType::Yoyo;
  float duration = 1;
  Vector3 targetScale{1, 1, 1};
  Vector3 targetRotation;
  Vector3 targetPosition;
  Ref<GameObject> childTransform;
  Color targetColor{1, 1, 1, 1};
  std::string colorPropertyName = "_Color";

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void PlayAnimation(AnimationType anim);
  void ActivateChildObject();
  void DoKill();

 private:
  void KillMaterialTweens();
};

}  // namespace cc
