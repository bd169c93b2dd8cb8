// CentredGoalCard: keeps the goal card in the middle of the screen, moved right only as far as it must be to
// clear the moves counter on its left (and, on a wide screen, left enough to clear the badge), and names it
// "GOAL" or "GOALS" for the number of goals shown.
#pragma once

#include "core/GameObject.h"
#include "ui/UiGraphic.h"
#include "ui/UiRectTransform.h"

namespace cc {

class CentredGoalCard : public Behaviour<CentredGoalCard> {
 public:
  Ref<RectTransform> card;      // anchored at the middle of its parent, which spans the screen
  Ref<GameObject> backgrounds;  // one child per number of goals; the one shown gives the card's width
  Ref<GameObject> slots;        // the slots, shown ones counted for the label
  Ref<Text> label;
  float clearLeft = 0;  // the card's left edge stays this far from the parent's left edge
  // On a wide screen the opponent's badge sits right of the card: the card's right edge stays this far from
  // the parent's right edge as well, and a card too wide for the room between is scaled down to fit.
  float clearRightWide = 0;

  void LateUpdate() override;

 private:
  // What the card's place and label were worked out from.
  struct Basis {
    uint64_t treeVersion = 0;
    float parentWidth = 0;
    bool wide = false;
    Vector3 cardAt;  // the card's local position as it was left
    bool operator==(const Basis&) const = default;
  };
  Basis done_;
};

}  // namespace cc
