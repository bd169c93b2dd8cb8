/*
 * Centres the goal card, or shifts it right past clearLeft, and chooses its heading from the
 * active slots. The inputs of the last finished pass are kept, so a frame with the same inputs
 * returns early.
 */
#include "fx/hud/CentredGoalCard.h"

#include <algorithm>

namespace cc {

void CentredGoalCard::LateUpdate() {
  if (!card || !backgrounds) return;
  GameObject* parent = card->gameObject()->parent();
  RectTransform* parentRect = parent ? RectTransform::Of(parent) : nullptr;
  if (!parentRect) return;
  // The backgrounds and slots shown change only with the tree.
  const Basis basis{GameObject::TreeVersion(), parentRect->size().x, card->gameObject()->localPosition()};
  if (basis == done_) return;
  float width = 0;
  for (GameObject* b : backgrounds->children())
    if (b->activeSelf())
      if (auto* rt = RectTransform::Of(b)) width = rt->size().x;
  if (width <= 0) return;
  // x counts from the parent's middle: clearLeft 300, width 400 and parent 800 give 300 + 200 -
  // 400 = 100.
  const float x = std::max(0.0f, clearLeft + width * 0.5f - basis.parentWidth * 0.5f);
  if (card->anchoredPosition().x != x) card->SetAnchoredPosition({x, card->anchoredPosition().y});
  if (label && slots) {
    int shown = 0;
    for (GameObject* s : slots->children()) shown += s->activeSelf() ? 1 : 0;
    const char* word = shown == 1 ? "GOAL" : "GOALS";
    if (label->text != word) label->text = word;
  }
  done_ = basis;
  // Read again after the move, or the next comparison would fail.
  done_.cardAt = card->gameObject()->localPosition();
}

}  // namespace cc
