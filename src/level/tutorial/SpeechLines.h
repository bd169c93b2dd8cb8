// SpeechLines: keeps the typed line of a tutorial step where it will end up.
#pragma once

#include <string>

#include "base/Math.h"
#include "core/GameObject.h"
#include "level/TutorialManager.h"
#include "ui/Ui.h"

namespace cc {

// Centres the lines of the current step in the bubble: the label is as tall as the whole line will be once
// typed, so the text grows downwards from a fixed first line instead of jumping as lines arrive. The label
// fills its bubble but for `textInset` (the least inset; it grows to centre a short line). The typed label
// keeps the step's text as written and is not drawn; `shown` draws it with the spaces at either end of each
// line taken off, so every line starts at the bubble's left inset.
class SpeechLines : public Behaviour<SpeechLines> {
 public:
  Ref<TutorialManager> tutorial;
  Ref<Text> label;
  Ref<Text> shown;
  float bubbleHeight = 0;
  Vector2 textInset;

  // DejaVu Sans Bold's line height is 1.164 em.
  static constexpr float kLineHeight = 1.164f;

  // text with the spaces at either end of every line taken off.
  static std::string TrimLines(const std::string& text);

  void LateUpdate() override;

 private:
  std::string typed_;
};

}  // namespace cc
