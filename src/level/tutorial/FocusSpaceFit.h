// FocusSpaceFit: the scale of the space the tutorial's focus panel moves in.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// Keeps the focus space's units in step with the canvas's width: the goal bar stretches across the screen,
// so on a canvas wider than `referenceWidth` (a tablet) the hole over it widens with it. One unit of the
// space is `unit` canvas units tall, and as many wide on a canvas of the reference width.
class FocusSpaceFit : public Behaviour<FocusSpaceFit> {
 public:
  Ref<Canvas> canvas;
  float unit = 1;
  float referenceWidth = 1;

  void Awake() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};

}  // namespace cc
