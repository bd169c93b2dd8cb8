// PromptPulse: the tutorial's tap-to-continue prompt, breathing while it can be pressed.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// Breathes the prompt while the button can be pressed, so it reads as the thing to do.
class PromptPulse : public Behaviour<PromptPulse> {
 public:
  Ref<Button> button;
  void Update() override;
};

}  // namespace cc
