/*
 * Stacks the result card, rank card and buttons from the canvas's top edge every frame, shrinking
 * only the cards when height is short.
 */
#include "meta/ResultColumn.h"

#include <algorithm>

namespace cc {

void ResultColumn::LateUpdate() {
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!canvas || !rankCard || !buttons) return;
  const float h = canvas->size().y;
  const float fixed = top + 3 * gap + buttonHeight + bottom;
  const float cards = ribbonOvershoot + resultCardHeight + rankCardHeight;
  // With 900 units left for 1000 of cards, the scale is 0.9 and no slack remains. Below 0.6 the
  // column overflows instead.
  const float s = std::clamp((h - fixed) / cards, 0.6f, 1.0f);
  const float slack = std::max(0.0f, h - fixed - cards * s);
  float y = top + slack * 0.5f + ribbonOvershoot * s;
  if (resultCard) Put(resultCard.get(), y, s);
  y += resultCardHeight * s + gap;
  Put(rankCard.get(), y, s);
  y += rankCardHeight * s + gap;
  Put(buttons.get(), y, 1);
}

void ResultColumn::Put(RectTransform* rt, float top, float scale) {
  const Vector2 target{0, -top};
  // Writes only on a difference, so a settled layout is left untouched.
  if (rt->anchorMin() != Vector2{0.5f, 1} || rt->anchorMax() != Vector2{0.5f, 1} ||
      rt->pivot() != Vector2{0.5f, 1})
    rt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, target, rt->size());
  else if (rt->anchoredPosition() != target)
    rt->SetAnchoredPosition(target);
  GameObject* o = rt->gameObject();
  if (o->localScale().x != scale) o->SetLocalScale({scale, scale, 1});
}

}  // namespace cc
