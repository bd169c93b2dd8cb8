/*
 * Turns the chosen preset into tweens at each enabling and stops them at disabling. Transform
 * presets run on the object, where DoKill reaches them; the colour preset runs on the renderer's
 * material and is stopped separately. The timed child activation belongs to neither group.
 */
#include "fx/PresetAnimations.h"

#include "core/Tweens.h"
#include "render/MaterialTweens.h"
#include "render/Renderers.h"

namespace cc {

void PresetAnimations::OnEnable() { PlayAnimation(animationType); }

// A disabled preset stops its transform tweens where they are; a pending child activation is a timed call
// and still happens, like any timed call of a disabled component.
void PresetAnimations::OnDisable() {
  DoKill();
  // The field is read again here, so animationType must still be LoopingColor for a running colour
  // loop to be stopped.
  if (animationType == AnimationType::LoopingColor) KillMaterialTweens();
}

void PresetAnimations::OnDestroy() {
  if (animationType == AnimationType::LoopingColor) KillMaterialTweens();
}

void PresetAnimations::KillMaterialTweens() {
  if (auto* r = gameObject()->GetComponent<MeshRenderer>()) Tweens::Kill(&r->material);
}

void PresetAnimations::PlayAnimation(AnimationType anim) {
  GameObject* o = gameObject();
  switch (anim) {
    case AnimationType::ScaleLoop:
      // A loop count of -1 repeats until the tween is killed; with the default Yoyo the scale
      // swings to targetScale and back.
      Tweens::Scale(o, targetScale, duration).SetEase(easeType).SetLoops(-1, loopType);
      break;
    case AnimationType::RotationLoop:
      Tweens::RotateLocal(o, targetRotation, duration).SetEase(easeType).SetLoops(-1, loopType);
      break;
    case AnimationType::PositionLoop:
      Tweens::MoveLocal(o, targetPosition, duration).SetEase(easeType).SetLoops(-1, loopType);
      break;
    case AnimationType::ScaleOnceAtStart:
      // Starting from zero replays the whole pop at each enabling, whatever scale the object had.
      o->SetLocalScale(Vector3::Zero());
      Tweens::Scale(o, targetScale, duration).SetEase(easeType);
      break;
    case AnimationType::ActivateChildAfterFewSecs:
      // For this preset duration is the delay before the child shows, not the length of a tween.
      Invoke([this] { ActivateChildObject(); }, duration);
      break;
    case AnimationType::ScaleRotationPositionLoop:
      Tweens::Scale(o, targetScale, duration).SetEase(easeType).SetLoops(-1, loopType);
      // The turn restarts whatever loopType says, so a full-circle target keeps spinning one way
      // while scale and position may swing back and forth.
      Tweens::Rotate(o, targetRotation, duration).SetEase(easeType).SetLoops(-1, LoopType::Restart);
      Tweens::MoveLocal(o, targetPosition, duration).SetEase(easeType).SetLoops(-1, loopType);
      break;
    case AnimationType::LoopingColor:
      // Without a MeshRenderer there is no material to tween and the preset does nothing.
      if (auto* r = o->GetComponent<MeshRenderer>())
        Tweens::MaterialColor(&r->material, colorPropertyName, targetColor, duration, r)
            .SetEase(easeType)
            .SetLoops(-1, loopType);
      break;
    default:
      break;
  }
}

void PresetAnimations::ActivateChildObject() {
  if (childTransform) childTransform->SetActive(true);
}

void PresetAnimations::DoKill() { Tweens::Kill(gameObject()); }

}  // namespace cc
