/*
 * Starts the pop, the rise and the fade together and books the removal separately, so it does not
 * wait for any of them.
 */
#include "fx/FloatingText.h"

#include "core/Tweens.h"
#include "core/World.h"

namespace cc {

void FloatingText::Start() {
  GameObject* self = gameObject();
  self->SetLocalScale(Vector3::Zero());
  Tweens::Scale(self, 1.0f, popSeconds).SetEase(Ease::OutBack);
  Tweens::MoveLocalAxis(self, 1, self->localPosition().y + rise, lifetime).SetEase(Ease::OutCubic);
  if (group) {
    CanvasGroup* g = group.get();
    g->alpha = 1;
    // With the defaults the fade waits 1.1 - 0.35 = 0.75 s, so alpha reaches 0 as the object is
    // removed.
    Tweens::Float(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, fadeSeconds)
        .SetDelay(lifetime - fadeSeconds)
        .SetLink(g);
  }
  world().Destroy(self, lifetime);
}

}  // namespace cc
