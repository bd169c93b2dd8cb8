/*
 * Turns a trigger overlap with another cell's centre into a ProbeMetCell call on the board.
 */
#include "board/GridRangeCollider.h"

#include "board/GridData.h"
#include "board/InputHandler.h"
#include "physics/Physics.h"

namespace cc {

void GridRangeCollider::Start() { gridData = gameObject()->GetComponentInParent<GridData>(); }

void GridRangeCollider::OnTriggerEnter(Collider* other) {
  GameObject* o = other->gameObject();
  // A shared parent means the probe met its own cell's centre.
  if (!o->CompareTag("GridCenter") || o->parent() == gameObject()->parent()) return;
  GridData* cell = o->GetComponentInParent<GridData>();
  if (cell && InputHandler::instance) InputHandler::instance->ProbeMetCell(cell);
}

}  // namespace cc
