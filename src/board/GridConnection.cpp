#include "board/GridConnection.h"

#include "board/GridData.h"
#include "physics/Physics.h"

namespace cc {

void GridConnection::Start() {
  connectedGrid.clear();
  connectedGrid.reserve(4);  // a square board's neighbours, so the first physics step need not grow it
}

void GridConnection::FixedUpdate() {
  // The first step's overlaps have been delivered by the time the second step begins.
  if (++fixedSteps_ != 2) return;
  if (Collider* trigger = gameObject()->GetComponent<Collider>()) trigger->SetEnabled(false);
}

void GridConnection::OnTriggerEnter(Collider* other) {
  GridConnection* link = other->gameObject()->GetComponent<GridConnection>();
  if (!link || !link->parentGridData.IsSet()) return;
  connectedGrid.push_back(link->parentGridData);
}

}  // namespace cc
