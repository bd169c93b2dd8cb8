/*
 * Lays the column out afresh each frame from the canvas height, so a changed size is picked up by
 * the next LateUpdate. That method derives the cards' scale and the spare room, then walks y
 * downward and hands each part's top to Put. OnEnable restarts the clock that Entered reads.
 */
#include "meta/ResultColumn.h"

#include <algorithm>

#include "base/Ease.h"
#include "core/World.h"

namespace cc {

void ResultColumn::OnEnable() { shownFor_ = 0; }

float ResultColumn::Entered(float delay) const {
  // Zero means no entrance, and must not reach the division below.
  if (enterSeconds <= 0) return 1;
  const float f = std::clamp((shownFor_ - delay) / enterSeconds, 0.0f, 1.0f);
  return Evaluate(Ease::OutBack, f, 1.0f);
}

void ResultColumn::LateUpdate() {
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!canvas || !rankCard || !buttons) return;
  shownFor_ += Time().deltaTime;
  const float h = canvas->size().y;
  const float fixed = top + 3 * gap + buttonHeight + bottom;
  const float cards = ribbonOvershoot + resultCardHeight + rankCardHeight;
  // With fixed 400 and cards 1000, h = 1200 gives 0.8 and no slack; h = 1600 gives 1 and slack
  // 200.
  const float s = std::clamp((h - fixed) / cards, 0.6f, 1.0f);
  const float slack = std::max(0.0f, h - fixed - cards * s);
  float y = top + slack * 0.5f + ribbonOvershoot * s;
  // A card on its way in stands lower and smaller; its slot in the column stays where it will be.
  auto enter = [&](RectTransform* rt, float top, float delay) {
    // At e = 0 the card is enterRise low at 0.7 of s; e above 1 lifts it briefly past its slot.
    const float e = Entered(delay);
    Put(rt, top + (1 - e) * enterRise, s * (0.7f + 0.3f * e));
  };
  if (resultCard) enter(resultCard.get(), y, 0);
  y += resultCardHeight * s + gap;
  enter(rankCard.get(), y, rankCardDelay);
  y += rankCardHeight * s + gap;
  Put(buttons.get(), y, 1);
}

void ResultColumn::Put(RectTransform* rt, float top, float scale) {
  const Vector2 target{0, -top};
  if (rt->anchorMin() != Vector2{0.5f, 1} || rt->anchorMax() != Vector2{0.5f, 1} ||
      rt->pivot() != Vector2{0.5f, 1})
    rt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, target, rt->size());
  else if (rt->anchoredPosition() != target)
    rt->SetAnchoredPosition(target);
  GameObject* o = rt->gameObject();
  if (o->localScale().x != scale) o->SetLocalScale({scale, scale, 1});
}

}  // namespace cc
