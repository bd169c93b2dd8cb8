/*
 * Looks up the target's components afresh on each call, so the one instance Install shares holds
 * no state.
 */
#include "ui/UiClipBindings.h"

#include "core/World.h"
#include "render/Renderers.h"
#include "ui/Ui.h"

namespace cc {

void UiClipBindings::SetAlpha(GameObject& target, float alpha) const {
  if (auto* group = target.GetComponent<CanvasGroup>()) {
    group->alpha = alpha;
    // Stops here because group alpha multiplies into graphics: writing 0.5 to both would draw
    // 0.25.
    return;
  }
  for (Graphic* g : target.GetComponents<Graphic>()) g->SetAlpha(alpha);
  for (SpriteRenderer* s : target.GetComponents<SpriteRenderer>()) s->color.a = alpha;
}

void UiClipBindings::SetAnchoredPosition(GameObject& target, Vector2 position) const {
  if (auto* rt = target.GetComponent<RectTransform>()) rt->SetAnchoredPosition(position);
}

void UiClipBindings::Install(World& world) {
  // Static because the world keeps only a pointer to it.
  static const UiClipBindings bindings;
  world.clipBindings = &bindings;
}

}  // namespace cc
