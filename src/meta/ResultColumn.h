// ResultColumn: the result screen's column of cards and buttons.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// Stacks the result card, the ranking card and the next-match buttons down the screen, scaling the two cards
// (to no less than 0.6) when the screen is too short for them, and centring the column in what is left over.
// Heights and gaps are in the canvas's units. Each time the column is shown its cards enter: they grow from
// a smaller size and rise into place with a little overshoot, the ranking card a moment after the result.
class ResultColumn : public Behaviour<ResultColumn> {
 public:
  Ref<RectTransform> resultCard;
  Ref<RectTransform> rankCard;
  Ref<RectTransform> buttons;
  float top = 0;               // room kept above the column
  float bottom = 0;            // and under it
  float gap = 0;               // between the column's parts
  float ribbonOvershoot = 0;   // the result card's header sticks out this far above it
  float resultCardHeight = 0;  // at scale 1
  float rankCardHeight = 0;    // at scale 1
  float buttonHeight = 0;      // never scaled
  float enterSeconds = 0.35f;  // how long a card takes to enter
  float rankCardDelay = 0.12f;
  float enterRise = 120;  // how far below its place a card starts

  void OnEnable() override;
  void LateUpdate() override;

 private:
  static void Put(RectTransform* rt, float top, float scale);
  // How far a card that starts `delay` after the column is into its entrance: 0 at the start, 1 in place
  // (overshooting a little on the way).
  float Entered(float delay) const;
  float shownFor_ = 0;
};

}  // namespace cc
