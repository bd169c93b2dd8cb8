/*
 * Shows colour symbols on icons and over car roofs while the marks switch is on. RoofMarks gathers
 * the cars afresh each frame, projects their roofs into canvas coordinates and assigns pooled
 * marks to them by index. With the switch off the car list stays empty, so the same loop that
 * places marks hides them.
 */
#include "fx/hud/ColourMarks.h"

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

void RoofMarks::LateUpdate() {
  Camera* cam = Camera::main();
  std::vector<CarMovement*> cars;
  if (PlayerAids::MarksOn() && cam && canvas && markTemplate)
    for (GameObject* root : world().RootObjects())
      for (CarMovement* car : root->GetComponentsInChildren<CarMovement>(false))
        if (car->carLevel != CarMovement::CarsLevel::None) cars.push_back(car);

  const Vector2 size = canvas ? canvas->size() : Vector2{};
  auto toCanvas = [&](Vector3 world) {
    Vector3 v = cam->WorldToViewportPoint(world);
    // Viewport 0 to 1 becomes an offset from the canvas centre: 0.75 on a canvas 800 wide gives
    // 600 - 400 = 200.
    return Vector2{v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
  };
  float side = 0;
  if (!cars.empty()) {
    // One cell's length on the canvas is measured at the first car and shared by all marks.
    const Vector3 p = cars[0]->gameObject()->position();
    const Vector2 d = toCanvas(p + Vector3{cellSpacing, 0, 0}) - toCanvas(p);
    side = std::sqrt(d.x * d.x + d.y * d.y) * sizeOfCell;
  }
  while (pool_.size() < cars.size()) {
    GameObject* m = world().Instantiate(markTemplate.get(), gameObject());
    pool_.push_back(m);
  }
  for (size_t i = 0; i < pool_.size(); ++i) {
    GameObject* m = pool_[i].get();
    if (!m) continue;
    const bool used = i < cars.size();
    if (m->activeSelf() != used) m->SetActive(used);
    if (!used) continue;
    const int level = static_cast<int>(cars[i]->carLevel);
    for (GameObject* child : m->children()) {
      const bool mine = child->name() == "Mark_" + std::to_string(level);
      if (child->activeSelf() != mine) child->SetActive(mine);
    }
    if (auto* rt = m->GetComponent<RectTransform>()) {
      rt->SetAnchoredPosition(toCanvas(cars[i]->gameObject()->position() + Vector3{0, roofHeight, 0}));
      // A side of 42 on a template 60 wide gives scale 0.7; the floor of 1 avoids dividing by
      // zero.
      const float scale = side / std::max(1.0f, rt->sizeDelta().x);
      if (m->localScale().x != scale) m->SetLocalScale({scale, scale, 1});
    }
  }
}

}  // namespace cc
