// GridRangeCollider: the drag probe of a cell. When its trigger meets the centre of another cell it asks
// the board controller to connect that cell (the controller decides whether the chain grows or shrinks).
#pragma once

#include "core/GameObject.h"

namespace cc {

class GridData;

class GridRangeCollider : public Behaviour<GridRangeCollider> {
 public:
  Ref<GridData> gridData;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace cc
