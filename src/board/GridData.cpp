/*
 * Keeps one cell's car, tint and line segment in step, and counts connected cars of one level.
 * InputHandler drives it, calling MakeColoredGrid(1) when the cell joins a chain and
 * MakeColoredGrid(0) when it leaves. To look for possible moves, IsMatchAtThisExit starts a
 * recursive fill that spreads through the neighbour links and shares the handler's
 * checkedExitGrids between exits.
 */
#include "board/GridData.h"

#include <algorithm>

#include "base/Random.h"
#include "board/ConnectLine.h"
#include "board/GridConnection.h"
#include "board/InputHandler.h"
#include "board/LevelLink.h"
#include "cars/CarMovement.h"
#include "core/Tweens.h"

namespace cc {

namespace {
bool TutorialActive() {
  LevelLink* level = LevelLink::Current();
  return level && level->TutorialActive();
}
}  // namespace

void GridData::Start() {
  inputHandler = gameObject()->GetComponentInParent<InputHandler>();
  // A tutorial keeps the carLevelAtStart already set on the cell. The car below is created from
  // that value, so the level must be settled first.
  if (!TutorialActive()) carLevelAtStart = Random::Range(1, 6);
  if (inputHandler) carOnGrid = inputHandler->InstantiateCarOnGridAtStart(this, 0);
}

void GridData::MakeColoredGrid(int colorIndex) {
  if (spriteRenderer && colorIndex >= 0 && colorIndex < static_cast<int>(gridIndicationColors.size()))
    spriteRenderer->color = gridIndicationColors[colorIndex];
  if (colorIndex == 1) {
    indication_ = 1;
    if (!carOnGrid.IsSet()) return;
    if (connectLine) {
      connectLine->ChangeLineColor(static_cast<int>(carOnGrid->carLevel));
      if (connectLine->lineRenderer) connectLine->lineRenderer->SetEnabled(true);
      connectLine->SetLinePositions();
    }
    carOnGrid->AnimationOnConnectCar();
  } else if (colorIndex == 0) {
    indication_ = 0;
    if (collisionSphere) {
      // A glide from MoveLineEndPointWithLastCar may still be running and would move the probe
      // again after the reset.
      Tweens::Kill(collisionSphere.get());
      collisionSphere->SetLocalPosition(Vector3::Zero());
    }
    if (initLinePoint) {
      Tweens::Kill(initLinePoint.get());
      initLinePoint->SetLocalPosition(Vector3::Zero());
    }
    if (connectLine) {
      connectLine->SetLinePositions();
      if (connectLine->lineRenderer) connectLine->lineRenderer->SetEnabled(false);
    }
    if (carOnGrid.IsSet()) carOnGrid->AnimationToNormalScale();
  }
}

void GridData::ToggleExitArrow(bool active) {
  if (gridType == GridTypes::Normal) return;
  // Normal (0) has already returned, so UpperExit (1) maps to arrowObjs[0] and LeftExit (4) to
  // arrowObjs[3].
  size_t i = static_cast<size_t>(gridType) - 1;
  if (i < arrowObjs.size() && arrowObjs[i]) arrowObjs[i]->SetActive(active);
}

// The caller clears handler->checkedExitGrids once before a round of exits, not between them. An
// exit already reached from an earlier one then returns 0: a pair of matching exit cells counts 2
// from the first and 0 from the second.
int GridData::IsMatchAtThisExit(InputHandler* handler) {
  checkedGridForMatch.clear();
  FindCarConnection(this, handler);
  return static_cast<int>(checkedGridForMatch.size());
}

void GridData::FindCarConnection(GridData* origin, InputHandler* handler) {
  auto& seen = origin->checkedGridForMatch;
  if (std::find(seen.begin(), seen.end(), this) != seen.end()) return;
  if (!carOnGrid.IsSet() || !origin->carOnGrid.IsSet() || carOnGrid->carLevel != origin->carOnGrid->carLevel)
    return;
  auto& exits = handler->checkedExitGrids;
  if (std::find(exits.begin(), exits.end(), this) != exits.end()) return;
  // Marking the cell before following its links ends the recursion, since links run both ways.
  seen.push_back(this);
  if (IsExit()) exits.push_back(this);
  for (auto& link : gridConnections) {
    if (!link.IsSet()) continue;
    // Index loop: the list is only appended to, and never during a fill.
    for (size_t i = 0; i < link->connectedGrid.size(); ++i) {
      GridData* next = link->connectedGrid[i].get();
      if (link->connectedGrid[i]) next->FindCarConnection(origin, handler);
    }
  }
}

void GridData::MoveLineEndPointWithLastCar(bool moveStaatPoint) {
  auto hide = [line = connectLine] {
    if (line && line->lineRenderer) line->lineRenderer->SetEnabled(false);
  };
  if (moveStaatPoint) {
    if (!initLinePoint || !collisionSphere) return;
    Tweens::MoveLocal(initLinePoint.get(), collisionSphere->localPosition(), 0.25f).OnComplete(hide);
  } else {
    if (!collisionSphere) return;
    Tweens::MoveLocal(collisionSphere.get(), Vector3::Zero(), 0.25f).OnComplete(hide);
  }
}

// Drops only the cell's reference; the car object is not destroyed here.
void GridData::EmptyGrid() { carOnGrid.Reset(); }

}  // namespace cc
