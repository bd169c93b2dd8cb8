/*
 * Shows colour symbols on icons and over car roofs while the marks switch is on. RoofMarks caches
 * the cars until the tree changes, filters them by level each frame, and gives the filtered list
 * pooled marks by index. Each mark remembers its level and roof point, so unchanged ones skip the
 * projection and layout work.
 */
#include "hud/ColourMarks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cars/CarMovement.h"
#include "core/Camera.h"
#include "core/World.h"
#include "level/PlayerAids.h"
#include "ui/UiRectTransform.h"

namespace cc {

void ColourMarkSwitch::LateUpdate() {
  if (mark && mark->activeSelf() != PlayerAids::MarksOn()) mark->SetActive(PlayerAids::MarksOn());
}

void RoofMarks::Hide(size_t from) {
  for (size_t i = from; i < pool_.size(); ++i) {
    Mark& mark = pool_[i];
    // The view may change while a mark is hidden, so clearing this forces a fresh placement when
    // it is used again.
    mark.placed = false;
    if (mark.object && mark.object->activeSelf()) mark.object->SetActive(false);
  }
}

void RoofMarks::LateUpdate() {
  if (!PlayerAids::MarksOn() || !canvas || !markTemplate) {
    Hide(0);
    return;
  }
  // The camera is looked up again only once the cached one is gone or disabled.
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  Camera* cam = camera_ ? camera_.get() : nullptr;
  if (!cam) {
    Hide(0);
    return;
  }
  // Cars come and go only with a change to the tree; their levels can change at any time.
  if (GameObject::TreeVersion() != carsVersion_) {
    cars_.clear();
    for (GameObject* root : world().RootObjects())
      for (CarMovement* car : root->GetComponentsInChildren<CarMovement>(false)) cars_.emplace_back(car);
  }
  shown_.clear();
  for (auto& car : cars_)
    if (car && car->carLevel != CarMovement::CarsLevel::None) shown_.push_back(car.get());

  const Vector2 size = canvas->size();
  auto toCanvas = [&](Vector3 world) {
    Vector3 v = cam->WorldToViewportPoint(world);
    return Vector2{v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
  };
  float side = 0;
  if (!shown_.empty()) {
    // One cell's length on the canvas, measured at the first car, sizes all marks: 100 canvas
    // units times 0.42 gives a side of 42.
    const Vector3 p = shown_[0]->gameObject()->position();
    const Vector2 d = toCanvas(p + Vector3{cellSpacing, 0, 0}) - toCanvas(p);
    side = std::sqrt(d.x * d.x + d.y * d.y) * sizeOfCell;
  }
  // Every mark is placed again when the view or the marks' size changes; otherwise only those whose car
  // moved.
  const Camera::View view = cam->view();
  // Must be compared before view_ and side_ are overwritten below.
  const bool placeAll = !(view == view_) || side != side_;
  view_ = view;
  side_ = side;
  while (pool_.size() < shown_.size()) {
    Mark mark;
    mark.object = world().Instantiate(markTemplate.get(), gameObject());
    for (GameObject* child : mark.object->children()) {
      // Names are matched once, when the mark is made; a child with another name keeps 0.
      int level = 0;
      for (int k = 1; k <= 5; ++k)
        if (child->name() == "Mark_" + std::to_string(k)) level = k;
      mark.symbols.emplace_back(child, level);
    }
    pool_.push_back(std::move(mark));
  }
  for (size_t i = 0; i < shown_.size(); ++i) {
    // Marks belong to list positions, not cars. If the list shifts, the level and roof comparisons
    // below notice the different car.
    Mark& mark = pool_[i];
    GameObject* m = mark.object ? mark.object.get() : nullptr;
    if (!m) continue;
    if (!m->activeSelf()) m->SetActive(true);
    const int level = static_cast<int>(shown_[i]->carLevel);
    if (mark.level != level) {
      mark.level = level;
      for (auto& [child, mine] : mark.symbols)
        if (child && child->activeSelf() != (mine == level)) child->SetActive(mine == level);
    }
    const Vector3 roof = shown_[i]->gameObject()->position() + Vector3{0, roofHeight, 0};
    if (mark.placed && !placeAll && roof == mark.roof) continue;
    mark.roof = roof;
    mark.placed = true;
    if (auto* rt = RectTransform::Of(m)) {
      rt->SetAnchoredPosition(toCanvas(roof));
      // A side of 42 on a template 60 wide gives scale 0.7.
      const float scale = side_ / std::max(1.0f, rt->sizeDelta().x);
      if (m->localScale().x != scale) m->SetLocalScale({scale, scale, 1});
    }
  }
  Hide(shown_.size());
  // Recorded last, so tree changes made by creating, showing or hiding marks above do not cause
  // another car scan next frame.
  carsVersion_ = GameObject::TreeVersion();
}

}  // namespace cc
