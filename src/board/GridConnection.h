// GridConnection: a neighbour-link trigger on a child of a cell. Every link it overlaps adds that link's
// cell to connectedGrid; both sides of an overlapping pair hear of it, so the relation is symmetric.
// Links never move: the first physics step reports every overlap they will ever have, after which the
// link's trigger is switched off so that it costs the physics nothing.
#pragma once

#include <vector>

#include "core/GameObject.h"

namespace cc {

class GridData;

class GridConnection final : public Behaviour<GridConnection> {
 public:
  Ref<GridData> parentGridData;
  std::vector<Ref<GridData>> connectedGrid;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider* other) override;

 private:
  int fixedSteps_ = 0;
};

}  // namespace cc
