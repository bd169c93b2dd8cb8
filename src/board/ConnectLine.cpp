/*
 * Ties the two ends of a line to two targets plus an offset, and colours it by index.
 */
#include "board/ConnectLine.h"

namespace cc {

void ConnectLine::SetLinePositions() {
  if (!lineRenderer || targetPositions.size() < 2) return;
  // Each end is checked alone, so an unset target leaves its end where it was.
  if (targetPositions[0].IsSet()) lineRenderer->SetPosition(0, targetPositions[0]->position() + offset);
  if (targetPositions[1].IsSet()) lineRenderer->SetPosition(1, targetPositions[1]->position() + offset);
}

void ConnectLine::ChangeLineColor(int colorIndex) {
  if (!lineRenderer || colorIndex < 0 || colorIndex >= static_cast<int>(carColors.size())) return;
  Color c = carColors[colorIndex].ToColor();
  lineRenderer->material.SetColor("_EmisColor", c);
  lineRenderer->startColor = c;
  lineRenderer->endColor = c;
}

}  // namespace cc
