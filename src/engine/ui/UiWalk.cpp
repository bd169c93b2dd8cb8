/*
 * Walks the active canvases depth first and hands the visitor one node per active object. Each
 * node starts as a copy of its parent's, then gets its own frame, group effect, press scaling and
 * mask, so inherited state reaches descendants but never leaks to siblings.
 */
#include "ui/UiWalk.h"

#include "ui/UiButton.h"

namespace cc::detail {

namespace {

Rect DrawnRect(const UiNode& n, const Rect& r) { return Rect::MinMax(n.Drawn(r.min()), n.Drawn(r.max())); }

void Walk(GameObject* o, const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
  if (!o->activeInHierarchy()) return;
  UiNode n = parent;
  n.object = o;
  n.rect = RectTransform::Of(o);
  if (n.rect) {
    n.parts = &n.rect->parts();
    n.frame = n.rect->OwnFrame(parent.frame);
    n.group = CanvasGroup::Combine(parent.group, n.parts->groups);
    if (Button* b = n.parts->button; b && b->isActiveAndEnabled() && b->pressAmount() > 0) {
      float s = 1 + (b->pressedScale - 1) * b->pressAmount();
      Vector2 centre = n.rect->RectFor(n.frame).center();
      Vector3 c3 = o->TransformPoint({centre.x, centre.y, 0});
      // The centre must be taken as drawn so far, before this button's scale is added, so nested
      // presses compose. With pressedScale 0.9 and pressAmount 0.5, s is 0.95: a point 100 pixels
      // from the centre is drawn 95 away.
      Vector2 c = n.Drawn({c3.x, c3.y});
      n.pressScale *= s;
      n.pressShift = (n.pressShift - c) * s + c;
    }
    if (RectMask* m = n.parts->mask; m && m->enabled() && m->IsAlive()) {
      // Comes after the press step, so a pressed button's own mask shrinks with it in drawnClip,
      // while clip keeps the laid-out area.
      Rect r = n.rect->ScreenRectBottomLeft(n.frame);
      n.clip = n.clipped ? Rect::Intersect(parent.clip, r) : r;
      n.drawnClip = n.clipped ? Rect::Intersect(parent.drawnClip, DrawnRect(n, r)) : DrawnRect(n, r);
      n.clipped = true;
    }
  } else {
    n.parts = nullptr;
    n.frame = {};
    n.group = CanvasGroup::Combine(parent.group, o->GetComponents<CanvasGroup>());
  }
  // The node is a local of this call, so a visitor that needs it later must copy it.
  visit(n);
  for (GameObject* child : o->children()) Walk(child, n, visit);
}

}  // namespace

void WalkUi(const std::function<void(const UiNode&)>& visit) {
  for (Canvas* c : Canvas::ActiveCanvases()) {
    GameObject* root = c->gameObject();
    UiNode top;
    top.object = root;
    top.rect = RectTransform::Of(root);
    top.parts = top.rect ? &top.rect->parts() : nullptr;
    top.frame = {c->size(), {0.5f, 0.5f}};
    top.group = CanvasGroup::Combine({}, root->GetComponents<CanvasGroup>());
    visit(top);
    for (GameObject* child : root->children()) Walk(child, top, visit);
  }
}

}  // namespace cc::detail
