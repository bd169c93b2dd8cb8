// SlotRow: the goal bar's row of slots, closing ranks around the ones in play.
#pragma once

#include "core/GameObject.h"

namespace cc {

// Keeps its shown children side by side, `slotWidth` apart and centred on the row, so a goal bar of K slots
// closes ranks around the ones in play.
class SlotRow : public Behaviour<SlotRow> {
 public:
  float slotWidth = 0;
  void LateUpdate() override { Arrange(); }
  void Arrange();
};

}  // namespace cc
