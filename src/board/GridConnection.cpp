#include "board/GridConnection.h"

#include "board/GridData.h"
#include "platform/Physics.h"

namespace cc {

void GridConnection::Start() { connectedGrid.clear(); }

void GridConnection::OnTriggerEnter(Collider* other) {
  GridConnection* link = other->gameObject()->GetComponent<GridConnection>();
  if (!link || !link->parentGridData.IsSet()) return;
  connectedGrid.push_back(link->parentGridData);
}

}  // namespace cc
