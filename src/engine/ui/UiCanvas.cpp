/*
 * Fits canvases to the screen, lays out their trees and combines the settings of canvas groups.
 * The scale factor underlies the canvas size, the point conversions and the root transform written
 * by UpdateLayout(). ActiveCanvases() gives the order in which canvases are laid out before
 * drawing and pointer handling.
 */
#include "ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "base/Input.h"
#include "core/World.h"
#include "ui/UiRectTransform.h"

namespace cc {

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  // The cached factor holds while all four inputs are unchanged. A fresh cache has width 0, which
  // cannot match because w is above 0 here.
  Scale& s = scale_;
  if (s.width == w && s.height == h && s.reference == referenceResolution && s.match == matchWidthOrHeight)
    return s.factor;
  float m = Mathf::Clamp01(matchWidthOrHeight);
  float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  // For a 1080x1920 reference on a 2160x1920 screen the logs are 1 and 0: match 0 gives 2, match 1
  // gives 1 and match 0.5 gives about 1.41.
  s = {w, h, referenceResolution, matchWidthOrHeight, std::exp2(logW + (logH - logW) * m)};
  return s.factor;
}

Vector2 Canvas::size() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
  float s = scaleFactor();
  return {(p.x - Screen::width() * 0.5f) / s, (p.y - Screen::height() * 0.5f) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  float s = scaleFactor();
  return {p.x * s + Screen::width() * 0.5f, p.y * s + Screen::height() * 0.5f};
}

void Canvas::UpdateLayout() {
  GameObject* o = gameObject();
  if (!o || o->parent()) return;  // only a root object carries a canvas
  float s = scaleFactor();
  Vector3 pos{Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
  if (!(o->localPosition() == pos)) o->SetLocalPosition(pos);
  if (!(o->localScale() == Vector3{s, s, s})) o->SetLocalScale({s, s, s});
  if (!(o->localRotation() == Quaternion::Identity())) o->SetLocalRotation(Quaternion::Identity());
  RectTransform::Frame frame{size(), {0.5f, 0.5f}};
  // Read before the walk, so a tree change made during it leaves a newer version behind and the
  // next call walks again.
  const uint64_t version = GameObject::TreeVersion();
  if (version == laidOutVersion_ && frame.size == laidOutSize_) return;
  for (GameObject* child : o->children()) RelayoutActiveTree(child, frame);
  laidOutVersion_ = version;
  laidOutSize_ = frame.size;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  if (!World::Exists()) return out;
  for (GameObject* root : World::Get().RootObjects())
    if (root->activeInHierarchy())
      if (Canvas* c = root->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

CanvasGroup::Effect CanvasGroup::Combine(const Effect& parent, const std::vector<CanvasGroup*>& groups) {
  Effect e = parent;
  for (const CanvasGroup* g : groups) {
    if (!g->enabled() || !g->IsAlive()) continue;
    // This also drops what earlier groups on the same object contributed, since e already includes
    // them; the order of the list matters.
    if (g->ignoreParentGroups) e = Effect{};
    e.alpha *= g->alpha;
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
  }
  return e;
}

CanvasGroup::Effect CanvasGroup::At(const GameObject* object) {
  if (!object) return {};
  // Recurses to the root first, so effects build up from the top: a parent alpha of 0.5 and an own
  // alpha of 0.5 give 0.25.
  const Effect parent = At(object->parent());
  // An interface object keeps its groups listed with its RectTransform: no search of its components.
  if (const RectTransform* rt = RectTransform::Of(object)) return Combine(parent, rt->parts().groups);
  return Combine(parent, object->GetComponents<CanvasGroup>());
}

}  // namespace cc
