// CoinCountDisplay: the coin balance, live, for the counter shown over the result dimmer.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// Writes the game's coin count into its text every frame, so coins paid out count up as they land.
class CoinCountDisplay : public Behaviour<CoinCountDisplay> {
 public:
  Ref<Text> text;
  void LateUpdate() override;
};

}  // namespace cc
