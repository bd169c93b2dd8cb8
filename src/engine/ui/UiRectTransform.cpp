/*
 * Turns anchors, pivot and size delta into a pivot position and a rectangle, working from the root
 * down: a parent's Frame yields the child's offset and the child's own Frame, which its children
 * use in turn. The anchored position is not stored; it is localPosition minus the offset
 * remembered from the last layout, so position and remembered offset must change together. The
 * geometry setters funnel into Set, which places the element and then its descendants, while
 * RelayoutActiveTree serves whole passes. Screen queries run a rectangle built from the Frame
 * through the object's transform.
 */
#include "ui/UiRectTransform.h"

#include <cmath>
#include <typeinfo>

#include "base/Input.h"
#include "core/World.h"
#include "ui/UiButton.h"
#include "ui/UiCanvas.h"

namespace cc {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Frames and offsets

RectTransform* RectTransform::Of(const GameObject* object) {
  // Exact type tests: far cheaper than a cast search, and the RectTransform is nearly always first.
  for (const auto& c : object->components()) {
    // A removed component is skipped only while its object lives. On a dead object every component
    // counts as not alive, so the second half of the test still lets its RectTransform be found.
    Component* p = c.get();
    if (typeid(*p) == typeid(RectTransform) && (p->IsAlive() || !object->IsAlive()))
      return static_cast<RectTransform*>(p);
  }
  return nullptr;
}

const detail::UiParts& RectTransform::parts() const {
  const auto& comps = gameObject()->components();
  if (parts_.seen == comps.size()) return parts_;
  detail::UiParts& p = parts_;
  p.canvas = nullptr;
  p.button = nullptr;
  p.mask = nullptr;
  p.groups.clear();
  p.graphics.clear();
  // Groups and graphics are all collected in component order, but only the first button, mask and
  // canvas count. The pointers and lists are cleared first because a longer list means a full
  // rescan.
  for (const auto& c : comps) {
    Component* comp = c.get();
    if (!comp->IsAlive() && gameObject()->IsAlive()) continue;  // removed for good
    if (auto* g = dynamic_cast<Graphic*>(comp)) {
      p.graphics.push_back(g);
    } else if (auto* grp = dynamic_cast<CanvasGroup*>(comp)) {
      p.groups.push_back(grp);
    } else if (auto* b = dynamic_cast<Button*>(comp)) {
      if (!p.button) p.button = b;
    } else if (auto* m = dynamic_cast<RectMask*>(comp)) {
      if (!p.mask) p.mask = m;
    } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
      if (!p.canvas) p.canvas = cv;
    }
  }
  p.seen = comps.size();
  return p;
}

RectTransform::Frame RectTransform::FrameOf(const GameObject* object) {
  if (!object) return {};
  // Climbs to the root and computes every frame on the way back, so the cost grows with depth.
  // Tree walks avoid this by passing each frame down to the overloads that take one.
  if (RectTransform* rt = Of(object))
    return rt->OwnFrame(object->parent() ? FrameOf(object->parent()) : Frame{});
  if (!object->parent())
    if (Canvas* c = object->GetComponent<Canvas>()) return {c->size(), {0.5f, 0.5f}};
  return {};  // a plain object: a rectangle of no size at its origin
}

RectTransform::Frame RectTransform::OwnFrame(const Frame& parent) const {
  const GameObject* o = gameObject();
  if (o && !o->parent())
    if (Canvas* c = parts().canvas) return {c->size(), {0.5f, 0.5f}};
  // Under an 800x600 parent, anchors (0,0) to (1,0) with sizeDelta (0,100) give 800*1+0 by
  // 600*0+100, a strip of 800x100.
  return {Mul(parent.size, anchorMax_ - anchorMin_) + sizeDelta_, pivot_};
}

RectTransform::Frame RectTransform::CurrentOwnFrame() const {
  const GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return OwnFrame(FrameOf(p));
}

Vector2 RectTransform::OffsetFor(const Frame& parent) const {
  // The parent's pivot is subtracted because localPosition is measured from it, not from the
  // parent's corner. With both anchors at (1,1) in an 800x600 parent of pivot (0.5,0.5), the
  // offset is (400,300).
  return Mul(parent.size, LerpV(anchorMin_, anchorMax_, pivot_) - parent.pivot);
}

Vector2 RectTransform::CurrentOffset() const {
  const GameObject* p = gameObject()->parent();
  // The remembered offset wins even if the parent has changed size since, because localPosition
  // still belongs to that older layout. A fresh offset here would make the anchored position drift
  // before Relayout has moved the element. Under a different parent the memory means nothing, so
  // the offset is computed anew.
  if (hasLayout_ && layoutParent_.get() == p) return layoutOffset_;
  return OffsetFor(FrameOf(p));
}

void RectTransform::Relayout(const Frame& parent) {
  GameObject* o = gameObject();
  if (!o->parent() && parts().canvas) return;  // the canvas places itself
  Vector2 off = OffsetFor(parent);
  // Moves by the difference between offsets, so shifts made directly through localPosition
  // survive. If the offset goes from 400 to 500, a localPosition of 380 becomes 480 and the
  // anchored position stays -20. On the first layout, or under a new parent, nothing moves and the
  // offset is only recorded.
  if (hasLayout_ && layoutParent_.get() == o->parent() && !(off == layoutOffset_)) {
    Vector3 lp = o->localPosition();
    Vector2 d = off - layoutOffset_;
    o->SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
  }
  layoutParent_ = o->parent();
  layoutOffset_ = off;
  hasLayout_ = true;
}

namespace {
void Relayout(GameObject* root, const RectTransform::Frame& parentFrame, bool activeOnly) {
  // An inactive object ends the descent for its whole subtree. Its elements keep their older
  // offsets and catch up at a later layout, since the move is measured from the remembered offset.
  if (activeOnly && !root->activeInHierarchy()) return;
  // Stays at zero size for a plain object, matching what FrameOf gives, so both routes place
  // children alike.
  RectTransform::Frame own;
  if (RectTransform* rt = RectTransform::Of(root)) {
    rt->Relayout(parentFrame);
    own = rt->OwnFrame(parentFrame);
  } else if (Canvas* c = root->GetComponent<Canvas>(); c && !root->parent()) {
    own = {c->size(), {0.5f, 0.5f}};
  }
  for (GameObject* child : root->children()) Relayout(child, own, activeOnly);
}
}  // namespace

void RelayoutTree(GameObject* root, const RectTransform::Frame& parentFrame) {
  Relayout(root, parentFrame, false);
}
void RelayoutActiveTree(GameObject* root, const RectTransform::Frame& parentFrame) {
  Relayout(root, parentFrame, true);
}

void RectTransform::LayoutChildren() {
  GameObject* o = gameObject();
  if (!o) return;
  // The element itself is not moved, only its descendants, inactive ones included.
  Frame own = CurrentOwnFrame();
  for (GameObject* child : o->children()) RelayoutTree(child, own);
}

// ---------------------------------------------------------------------------------------------------------
// Placement

Vector2 RectTransform::anchoredPosition() const {
  if (!gameObject()) return {};
  return XY(gameObject()->localPosition()) - CurrentOffset();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  GameObject* o = gameObject();
  if (!o) return;
  // Uses the present parent frame rather than the remembered offset, because v must hold for the
  // geometry as it is now. Recording the offset afterwards makes anchoredPosition() return v.
  Vector2 off = OffsetFor(FrameOf(o->parent()));
  Vector3 lp = o->localPosition();
  o->SetLocalPosition({v.x + off.x, v.y + off.y, lp.z});
  layoutParent_ = o->parent();
  layoutOffset_ = off;
  hasLayout_ = true;
}

void RectTransform::Set(Vector2 aMin, Vector2 aMax, Vector2 piv, Vector2 pos, Vector2 delta) {
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = piv;
  sizeDelta_ = delta;
  // Needs the four fields already written, since OffsetFor reads the anchors and pivot. The
  // children come last because their frame depends on the new size and pivot.
  SetAnchoredPosition(pos);
  LayoutChildren();
}

// In these setters anchoredPosition() is evaluated as an argument, before Set overwrites any
// field, so it still reflects the old geometry.
void RectTransform::SetAnchorMin(Vector2 v) { Set(v, anchorMax_, pivot_, anchoredPosition(), sizeDelta_); }
void RectTransform::SetAnchorMax(Vector2 v) { Set(anchorMin_, v, pivot_, anchoredPosition(), sizeDelta_); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Set(min, max, pivot_, anchoredPosition(), sizeDelta_);
}
// With equal anchors the pivot point stays in place and the rectangle shifts around it: at width
// 100, going from pivot x 0.5 to 0 moves the left edge from -50 to 0 in local space.
void RectTransform::SetPivot(Vector2 v) { Set(anchorMin_, anchorMax_, v, anchoredPosition(), sizeDelta_); }
void RectTransform::SetSizeDelta(Vector2 v) { Set(anchorMin_, anchorMax_, pivot_, anchoredPosition(), v); }

Vector2 RectTransform::size() const {
  if (!gameObject()) return sizeDelta_;
  return CurrentOwnFrame().size;
}

void RectTransform::SetSize(Vector2 s) {
  Vector2 parentSize = gameObject() ? FrameOf(gameObject()->parent()).size : Vector2{};
  // Inverts the size formula of OwnFrame: a width of 760 under an 800-wide parent with anchors 0
  // and 1 needs a sizeDelta of -40.
  SetSizeDelta(s - Mul(parentSize, anchorMax_ - anchorMin_));
}

Rect RectTransform::RectFor(const Frame& own) const {
  // The origin is the pivot, so a 200x100 element with pivot (0.5,0) starts at (-100,0).
  Vector2 lo = Mul(own.pivot, own.size) * -1.0f;
  return {lo.x, lo.y, own.size.x, own.size.y};
}

Rect RectTransform::rect() const { return RectFor(CurrentOwnFrame()); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

// ---------------------------------------------------------------------------------------------------------
// World and screen

void RectTransform::GetWorldCorners(const Frame& own, Vector3 corners[4]) const {
  Rect r = RectFor(own);
  const GameObject* o = gameObject();
  // The order matters to ScreenPointToLocal, which takes corner 3 minus corner 0 as the width axis
  // and corner 1 minus corner 0 as the height axis.
  corners[0] = o->TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = o->TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = o->TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = o->TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::ScreenRectBottomLeft(const Frame& own) const {
  Vector3 c[4];
  GetWorldCorners(own, c);
  // Gives an upright box around all four corners, so for a turned element it is larger than the
  // element itself.
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (int i = 1; i < 4; ++i) {
    lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
    hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(const Frame& own, Vector2 p, Vector2& local) const {
  // The element as seen on the screen is the parallelogram of its projected corners; solve
  // p = c0 + u (c3 - c0) + v (c1 - c0) for the fractions u, v across its width and height.
  Vector3 c[4];
  GetWorldCorners(own, c);
  Vector2 o = XY(c[0]), ex = XY(c[3]) - o, ey = XY(c[1]) - o, d = p - o;
  // Cramer's rule: det is the signed area of the parallelogram. Near zero the element has
  // collapsed to a line or point, no unique u and v exist, and `local` is left untouched.
  float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6f) return false;
  float u = (d.x * ey.y - d.y * ey.x) / det;
  float v = (ex.x * d.y - ex.y * d.x) / det;
  Rect r = RectFor(own);
  // u and v are not clamped, so a point outside the element still succeeds and yields a local
  // point beyond the rectangle.
  local = {r.x + u * r.width, r.y + v * r.height};
  return true;
}

bool RectTransform::ContainsScreenPoint(const Frame& own, Vector2 p) const {
  Vector2 local;
  if (!ScreenPointToLocal(own, p, local)) return false;
  // A little slack so points exactly on an edge count despite rounding in the solve.
  Rect r = RectFor(own);
  // The slack grows with the longer side, from 0.0001 for small elements to 0.2 for one 2000 units
  // wide, as float rounding does.
  const float e = 1e-4f * std::max(1.0f, std::max(std::fabs(r.width), std::fabs(r.height)));
  return local.x >= r.xMin() - e && local.x <= r.xMax() + e && local.y >= r.yMin() - e &&
         local.y <= r.yMax() + e;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const { GetWorldCorners(CurrentOwnFrame(), corners); }
Rect RectTransform::ScreenRectBottomLeft() const { return ScreenRectBottomLeft(CurrentOwnFrame()); }
bool RectTransform::ScreenPointToLocal(Vector2 p, Vector2& local) const {
  return ScreenPointToLocal(CurrentOwnFrame(), p, local);
}
bool RectTransform::ContainsScreenPoint(Vector2 p) const { return ContainsScreenPoint(CurrentOwnFrame(), p); }

Rect RectTransform::ScreenRectTopLeft() const {
  Rect r = ScreenRectBottomLeft();
  // Flips the y axis: on a screen 1000 high, a rectangle from y 100 to 150 has its top edge at 850
  // from above.
  return {r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height};
}

Canvas* RectTransform::canvas() const {
  const GameObject* o = gameObject();
  if (!o) return nullptr;
  while (o->parent()) o = o->parent();
  // Only the topmost object is asked, so a canvas component further down the tree is not reported.
  return o->GetComponent<Canvas>();
}

// ---------------------------------------------------------------------------------------------------------

GameObject* InstantiateUi(const GameObject* original, GameObject* parent) {
  const RectTransform* src = original->GetComponent<RectTransform>();
  Vector2 anchored = src ? src->anchoredPosition() : Vector2{};
  GameObject* clone = World::Get().Instantiate(original, parent);
  if (RectTransform* rt = clone->GetComponent<RectTransform>()) {
    rt->SetAnchoredPosition(anchored);
    // SetAnchoredPosition moves only the clone itself, so its descendants need this separate pass
    // under the new parent.
    rt->LayoutChildren();
  }
  return clone;
}

}  // namespace cc
