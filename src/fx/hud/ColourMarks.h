// ColourMarkSwitch and RoofMarks: the colour-level symbols follow the "colourMarks" switch
// (PlayerAids::MarksOn). A switch sits on the icon that carries a mark and shows or hides it; RoofMarks keeps
// one mark over the roof of every car on the board, on an interface layer, following the camera.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "ui/UiCanvas.h"

namespace cc {

class ColourMarkSwitch : public Behaviour<ColourMarkSwitch> {
 public:
  Ref<GameObject> mark;
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
};

class RoofMarks : public Behaviour<RoofMarks> {
 public:
  Ref<Canvas> canvas;
  // Inactive template whose children "Mark_1" .. "Mark_5" are the symbols of the levels; it is scaled so
  // that its width comes out at sizeOfCell of a cell on screen.
  Ref<GameObject> markTemplate;
  float roofHeight = 3.4f;   // world height of a car's roof above its position
  float sizeOfCell = 0.42f;  // the mark's side as a share of one cell spacing on screen
  float cellSpacing = 9.0f;

  void LateUpdate() override;

 private:
  std::vector<Ref<GameObject>> pool_;
};

}  // namespace cc
