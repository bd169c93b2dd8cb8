// SwitchLook: a settings button that shows its switch's state in words and colour ("HINTS ON" on the
// accent colour, "HINTS OFF" greyed), read every frame from the switch itself.
#pragma once

#include <functional>
#include <string>

#include "core/GameObject.h"
#include "ui/UiGraphic.h"

namespace cc {

class SwitchLook : public Behaviour<SwitchLook> {
 public:
  std::function<bool()> isOn;
  Ref<Image> face;
  Ref<Text> label;
  std::string onText, offText;
  Color onColor = Color::White(), offColor = Color::White();

  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace cc
