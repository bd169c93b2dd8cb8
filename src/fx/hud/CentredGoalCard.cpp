#include "fx/hud/CentredGoalCard.h"

#include <algorithm>

namespace cc {

void CentredGoalCard::LateUpdate() {
  if (!card || !backgrounds) return;
  float width = 0;
  for (GameObject* b : backgrounds->children())
    if (b->activeSelf())
      if (auto* rt = b->GetComponent<RectTransform>()) width = rt->size().x;
  auto* parent = card->gameObject()->parent();
  auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!parentRect || width <= 0) return;
  const float half = parentRect->size().x * 0.5f;
  const float x = std::max(0.0f, clearLeft + width * 0.5f - half);
  if (card->anchoredPosition().x != x) card->SetAnchoredPosition({x, card->anchoredPosition().y});
  if (label && slots) {
    int shown = 0;
    for (GameObject* s : slots->children()) shown += s->activeSelf() ? 1 : 0;
    const char* word = shown == 1 ? "GOAL" : "GOALS";
    if (label->text != word) label->text = word;
  }
}

}  // namespace cc
