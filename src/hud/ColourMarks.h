// ColourMarkSwitch and RoofMarks: the colour-level symbols follow the "colourMarks" switch
// (PlayerAids::MarksOn). A switch sits on the icon that carries a mark and shows or hides it; RoofMarks keeps
// one mark over the roof of every car on the board, on an interface layer, following the camera. A mark is
// moved only when its car or the camera has moved; while the switch is off the marks cost nothing.
#pragma once

#include <vector>

#include "core/Camera.h"
#include "core/GameObject.h"
#include "ui/UiCanvas.h"

namespace cc {

class CarMovement;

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
  struct Mark {
    Ref<GameObject> object;
    std::vector<std::pair<Ref<GameObject>, int>>
        symbols;          // each child with the level it stands for (0: none)
    int level = -1;       // the level shown
    Vector3 roof;         // the world point it was placed over
    bool placed = false;  // false while hidden
  };
  void Hide(size_t from);

  std::vector<Mark> pool_;
  std::vector<Ref<CarMovement>> cars_;  // every car in the world, as of carsVersion_
  std::vector<CarMovement*> shown_;     // the cars with a level, this frame
  uint64_t carsVersion_ = 0;
  Ref<Camera> camera_;
  Camera::View view_;
  float side_ = 0;
};

}  // namespace cc
