// MovesWarning: the moves counter turns to a warning colour and beats while kWarnAt or fewer moves are left.
#pragma once

#include "core/GameObject.h"
#include "ui/UiGraphic.h"

namespace cc {

class MovesWarning : public Behaviour<MovesWarning> {
 public:
  static constexpr int kWarnAt = 3;
  Ref<Image> box;
  Color restColor = Color::White(), warnColor = Color::White();

  void Start() override;
  void LateUpdate() override;
  bool warning() const { return warning_; }

 private:
  bool warning_ = false;
  float phase_ = 0;
};

}  // namespace cc
