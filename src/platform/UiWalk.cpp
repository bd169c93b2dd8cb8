/*
 * Visits the active objects under each active canvas, depth first and parent before children,
 * handing over a node with the clip, press transform and canvas group built up from its ancestors.
 */
#include "platform/UiWalk.h"

#include "platform/UiButton.h"

namespace cc::detail {

namespace {

Rect DrawnRect(const UiNode& n, const Rect& r) { return Rect::MinMax(n.Drawn(r.min()), n.Drawn(r.max())); }

void Walk(GameObject* o, const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
  if (!o->activeInHierarchy()) return;
  // A copy, so what this object adds reaches its descendants but not its siblings.
  UiNode n = parent;
  n.object = o;
  n.rect = o->GetComponent<RectTransform>();
  n.group = CanvasGroup::Combine(parent.group, o);
  if (n.rect) {
    if (Button* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->pressAmount() > 0) {
      float s = 1 + (b->pressedScale - 1) * b->pressAmount();
      Vector3 c3 = o->TransformPoint({n.rect->rect().center().x, n.rect->rect().center().y, 0});
      Vector2 c = n.Drawn({c3.x, c3.y});
      n.pressScale *= s;
      // Keeps the button's drawn centre in place: on one axis, with s 0.9, c 100 and no earlier
      // shift, the shift becomes 10, and 100 * 0.9 + 10 is 100 again.
      n.pressShift = (n.pressShift - c) * s + c;
    }
    if (RectMask* m = o->GetComponent<RectMask>(); m && m->enabled()) {
      Rect r = n.rect->ScreenRectBottomLeft();
      n.clip = n.clipped ? Rect::Intersect(parent.clip, r) : r;
      n.drawnClip = n.clipped ? Rect::Intersect(parent.drawnClip, DrawnRect(n, r)) : DrawnRect(n, r);
      n.clipped = true;
    }
  }
  visit(n);
  for (GameObject* child : o->children()) Walk(child, n, visit);
}

}  // namespace

void WalkUi(const std::function<void(const UiNode&)>& visit) {
  for (Canvas* c : Canvas::ActiveCanvases()) Walk(c->gameObject(), UiNode{}, visit);
}

}  // namespace cc::detail
