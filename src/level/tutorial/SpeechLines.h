// SpeechLines: keeps the typed line of a tutorial step where it will end up.
#pragma once

#include "core/GameObject.h"
#include "core/Math.h"
#include "level/TutorialManager.h"
#include "ui/Ui.h"

namespace cc {

// Centres the lines of the current step in the bubble: the label is as tall as the whole line will be once
// typed, so the text grows downwards from a fixed first line instead of jumping as lines arrive. The label
// fills its bubble but for `textInset` (the least inset; it grows to centre a short line).
class SpeechLines : public Behaviour<SpeechLines> {
 public:
  Ref<TutorialManager> tutorial;
  Ref<Text> label;
  float bubbleHeight = 0;
  Vector2 textInset;

  // DejaVu Sans Bold's line height is 1.164 em.
  static constexpr float kLineHeight = 1.164f;

  void LateUpdate() override;
};

}  // namespace cc
