#include "fx/ObjectGapAdjuster.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Input.h"

namespace cc {

float ObjectGapAdjuster::OrthoSizeFor(float x, float width, float height, float desiredGap, float minSize,
                                      float maxSize) {
  assert(desiredGap != 0 && height > 0);
  const float aspect = width / height;
  float size = std::fabs(x) / aspect / desiredGap;
  if (size < minSize)
    size = minSize;
  else if (size > maxSize)
    size = maxSize;
  return size;
}

void ObjectGapAdjuster::UpdateCameraOrthoSize() {
  if (!mainCamera || !targetObject) return;
  mainCamera->orthographicSize =
      OrthoSizeFor(targetObject->position().x, static_cast<float>(Screen::width()),
                   static_cast<float>(Screen::height()), desiredGap, minOrthoSize, maxOrthoSize);
}

void VerticalFraming::Place() {
  if (!mainCamera || Screen::width() <= 0 || Screen::height() <= 0) return;
  const float canvasHeight =
      static_cast<float>(Screen::height()) * canvasWidth / static_cast<float>(Screen::width());
  const float bottom = bottomReserve * std::min(1.0f, canvasHeight / referenceHeight);
  const float unitsPerWorld = canvasHeight / (2 * mainCamera->orthographicSize);
  // Where the band's middle is, above the screen's centre, in world units.
  const float lift = (bottom - topReserve) * 0.5f / unitsPerWorld;
  GameObject* cam = mainCamera->gameObject();
  cam->SetPosition(framedPoint - cam->forward() * distance - cam->up() * lift);
}

}  // namespace cc
