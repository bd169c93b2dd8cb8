// SwitchLook: a settings button that shows its switch's state in words and colour ("HINTS ON" on the
// accent colour, "HINTS OFF" greyed), read every frame from the switch itself. ShowWhile keeps another object
// shown only while a condition holds (it sits on an object that stays active).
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

class ShowWhile : public Behaviour<ShowWhile> {
 public:
  std::function<bool()> shown;
  Ref<GameObject> target;

  void LateUpdate() override {
    if (target && shown && target->activeSelf() != shown()) target->SetActive(!target->activeSelf());
  }
};

}  // namespace cc
