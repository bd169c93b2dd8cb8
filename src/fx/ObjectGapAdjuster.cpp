#include "fx/ObjectGapAdjuster.h"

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

}  // namespace cc
