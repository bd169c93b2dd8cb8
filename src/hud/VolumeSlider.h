// VolumeSlider: a volume from 0 to 100 per cent shown as a filled track with a knob and its number. A press
// on the track sets the volume where it lands and a drag along it follows the finger; the - and + buttons
// beside it (wired by the builder) step it, so no drag is ever needed.
#pragma once

#include <functional>
#include <string>

#include "core/GameObject.h"
#include "ui/UiGraphic.h"
#include "ui/UiRectTransform.h"

namespace cc {

class VolumeSlider : public Behaviour<VolumeSlider> {
 public:
  Ref<Image> track;  // a raycast target
  Ref<RectTransform> fill;
  Ref<RectTransform> knob;
  Ref<Text> valueText;
  int step = 10;
  std::function<int()> get;
  std::function<void(int)> set;

  // The volume a press at screen x (bottom-left pixels) picks on a track spanning left..right, in steps.
  static int ValueAt(float x, float left, float right, int step);

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override { dragging_ = false; }

 private:
  bool dragging_ = false;
};

}  // namespace cc
