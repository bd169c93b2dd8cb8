// ConnectLine: the line segment a cell draws while it is part of the chain, from the cell's line start
// point to its probe; consecutive segments form the selection line from the first car to the finger.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "render/Renderers.h"

namespace cc {

class ConnectLine : public Behaviour<ConnectLine> {
 public:
  std::vector<Ref<GameObject>> targetPositions;  // [0] the line start point, [1] the probe
  Ref<LineRenderer> lineRenderer;
  Vector3 offset;
  std::vector<Color32> carColors;

  // A hidden segment has nothing to follow; it is brought up to date whenever it is shown or reset.
  void Update() override {
    if (lineRenderer && lineRenderer->enabled()) SetLinePositions();
  }
  void SetLinePositions();
  void ChangeLineColor(int colorIndex);
};

}  // namespace cc
