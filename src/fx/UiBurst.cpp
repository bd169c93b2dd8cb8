/*
 * Awake records where the children were laid out, and each OnEnable replays the scale, fade and
 * flight from their starting values.
 */
#include "fx/UiBurst.h"

#include "core/Tweens.h"

namespace cc {

// A clone's children may be copied in mid-flight, so their current positions would be wrong as end
// points.
void UiBurst::Awake() {
  if (!childEnds_.empty()) return;  // a clone keeps the template's
  for (GameObject* c : gameObject()->children()) childEnds_.push_back(c->localPosition());
}

void UiBurst::OnEnable() {
  GameObject* self = gameObject();
  // Tweens left from an earlier showing would otherwise pull against the new ones.
  Tweens::Kill(self);
  self->SetLocalScale(Vector3::One() * fromScale);
  Tweens::Scale(self, toScale, duration).SetEase(Ease::OutCubic);
  if (group) {
    CanvasGroup* g = group.get();
    Tweens::Kill(g);
    g->alpha = startAlpha;
    Tweens::Float(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, duration)
        .SetEase(Ease::InQuad)
        .SetLink(g);
  }
  for (size_t i = 0; i < childEnds_.size() && i < self->children().size(); ++i) {
    GameObject* c = self->children()[i];
    Tweens::Kill(c);
    // Only x and y start at the centre; z keeps its laid-out depth.
    c->SetLocalPosition({0, 0, childEnds_[i].z});
    Tweens::MoveLocal(c, childEnds_[i], duration).SetEase(Ease::OutCubic);
  }
}

}  // namespace cc
