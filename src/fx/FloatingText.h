// FloatingText: the praise word's motion. When its object first shows it pops in, floats up, fades out and
// removes itself; a word can never be left behind on the screen, even if its tweens are stopped.
#pragma once

#include "core/GameObject.h"
#include "ui/UiCanvas.h"

namespace cc {

class FloatingText : public Behaviour<FloatingText> {
 public:
  float popSeconds = 0.3f;
  float rise = 160;  // in the parent's units (canvas units under a full-canvas layer)
  float lifetime = 1.1f;
  float fadeSeconds = 0.35f;
  Ref<CanvasGroup> group;

  void Start() override;
};

}  // namespace cc
