// WideScreenFit: on a wide screen (MatchNarrowerSide::IsWide: a tablet, a landscape window) the opponent's
// badge sits beside the goal bar instead of under it, so the band above the board starts higher and the board
// grows into it. Every frame this gives the fit and the framing the values for the current screen's shape
// (the builder applies them once at once, so the first frame is framed right too).
#pragma once

#include "core/GameObject.h"
#include "fx/ObjectGapAdjuster.h"

namespace cc {

class WideScreenFit : public Behaviour<WideScreenFit> {
 public:
  Ref<ObjectGapAdjuster> fit;
  Ref<VerticalFraming> framing;
  float narrowMinOrthoSize = 5, wideMinOrthoSize = 5;
  float narrowTopReserve = 0, wideTopReserve = 0;

  void Update() override { Apply(); }
  void Apply();
};

}  // namespace cc
