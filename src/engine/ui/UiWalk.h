// The walk over the interface tree shared by hit testing and drawing: every active object under the active
// canvases, in draw order (canvas by canvas, a parent before its children, siblings in order), with what
// its ancestors pass down to it.
#pragma once

#include <functional>

#include "ui/UiCanvas.h"
#include "ui/UiRect.h"
#include "ui/UiRectTransform.h"

namespace cc::detail {

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;   // nullptr for plain objects in the tree
  const UiParts* parts = nullptr;  // set with rect
  RectTransform::Frame frame;      // the object's own frame (its rectangle's size and pivot)
  CanvasGroup::Effect group;
  // Masks above (and on) the object, bottom-left screen pixels: as laid out (for the pointer) and as
  // drawn (after press scaling).
  bool clipped = false;
  Rect clip;
  Rect drawnClip;
  // Pressed buttons on the path scale what they hold: drawn point = laid-out point * pressScale + pressShift.
  float pressScale = 1;
  Vector2 pressShift;

  Vector2 Drawn(Vector2 p) const { return p * pressScale + pressShift; }
};

void WalkUi(const std::function<void(const UiNode&)>& visit);

}  // namespace cc::detail
