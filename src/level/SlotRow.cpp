/*
 * Re-centres the row from its active children, so a hidden slot leaves no gap.
 */
#include "level/SlotRow.h"

#include <vector>

#include "ui/Ui.h"

namespace cc {

void SlotRow::Arrange() {
  std::vector<RectTransform*> shown;
  for (GameObject* c : gameObject()->children())
    if (c->activeSelf())
      if (auto* rt = c->GetComponent<RectTransform>()) shown.push_back(rt);
  // Centre of the first slot: three slots 100 wide sit at -100, 0 and 100.
  float x = -slotWidth * static_cast<float>(shown.size()) * 0.5f + slotWidth * 0.5f;
  for (RectTransform* rt : shown) {
    Vector2 p = rt->anchoredPosition();
    if (p.x != x) rt->SetAnchoredPosition({x, p.y});
    x += slotWidth;
  }
}

}  // namespace cc
