#include "fx/CloudsAnimator.h"

#include "base/Random.h"
#include "core/Tweens.h"
#include "fx/Motion.h"

namespace cc {

void CloudsAnimator::Start() { StartCoroutine(ScaleGameObjectsWithDelay()); }

Routine CloudsAnimator::ScaleGameObjectsWithDelay() {
  // By index: the routine spans frames and the list is designer data that nothing resizes meanwhile.
  for (size_t i = 0; i < gameObjectsToScale.size(); ++i) {
    const float s = Random::Range(minScale, maxScale);
    if (GameObject* o = gameObjectsToScale[i].get(); o && gameObjectsToScale[i]) {
      o->SetActive(true);
      if (Motion::Reduced()) {
        o->SetLocalScale({s, s, s});  // the clip fades the puffs in instead
      } else {
        o->SetLocalScale(Vector3::Zero());
        Tweens::Scale(o, {s, s, s}, animationDuration).SetEase(Ease::OutBack);
      }
    }
    co_await WaitForSeconds{delayBetweenAnimations};
  }
}

}  // namespace cc
