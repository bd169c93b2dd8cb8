/*
 * Places the goal card between the clearances at its sides, shrinks it on a wide screen if the
 * room is too narrow, and sets its heading from the active slots. Work is skipped while the inputs
 * of the last finished pass still hold.
 */
#include "hud/CentredGoalCard.h"

#include <algorithm>

#include "fx/ObjectGapAdjuster.h"

namespace cc {

void CentredGoalCard::LateUpdate() {
  if (!card || !backgrounds) return;
  GameObject* parent = card->gameObject()->parent();
  RectTransform* parentRect = parent ? RectTransform::Of(parent) : nullptr;
  if (!parentRect) return;
  // The backgrounds and slots shown change only with the tree.
  const Basis basis{GameObject::TreeVersion(), parentRect->size().x, MatchNarrowerSide::IsWide(),
                    card->gameObject()->localPosition()};
  if (basis == done_) return;
  float width = 0;
  for (GameObject* b : backgrounds->children())
    if (b->activeSelf())
      if (auto* rt = RectTransform::Of(b)) width = rt->size().x;
  if (width <= 0) return;
  const float half = basis.parentWidth * 0.5f;
  const float clearRight = basis.wide ? clearRightWide : 0;
  // Parent 1000, clearLeft 300, clearRight 100 and width 800 give 600 / 800 = 0.75, so the card
  // takes 600 and x becomes 100.
  const float scale =
      clearRight > 0 ? std::clamp((2 * half - clearLeft - clearRight) / width, 0.5f, 1.0f) : 1;
  const float w = width * scale;
  float x = std::max(0.0f, clearLeft + w * 0.5f - half);
  // The outer max comes last, so the left clearance wins when even the 0.5 minimum scale cannot
  // satisfy both sides.
  if (clearRight > 0) x = std::max(std::min(x, half - clearRight - w * 0.5f), clearLeft + w * 0.5f - half);
  if (card->anchoredPosition().x != x) card->SetAnchoredPosition({x, card->anchoredPosition().y});
  GameObject* o = card->gameObject();
  if (o->localScale().x != scale) o->SetLocalScale({scale, scale, 1});
  if (label && slots) {
    int shown = 0;
    for (GameObject* s : slots->children()) shown += s->activeSelf() ? 1 : 0;
    const char* word = shown == 1 ? "GOAL" : "GOALS";
    if (label->text != word) label->text = word;
  }
  done_ = basis;
  // Stores where the card ended up, so its own move does not trigger another pass.
  done_.cardAt = card->gameObject()->localPosition();
}

}  // namespace cc
