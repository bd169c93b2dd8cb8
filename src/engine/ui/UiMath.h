// UiMath: conversions between the world, the viewport, the screen and interface positions.
//
// Screen points are pixels from the bottom-left corner (as Input::mousePosition); viewport points run from
// (0,0) at the bottom-left to (1,1) at the top-right of the screen.
#pragma once

#include "base/Math.h"

namespace cc {

class Camera;
class Canvas;
class RectTransform;

namespace UiMath {

Vector2 ViewportToScreen(Vector2 viewport);
Vector2 ScreenToViewport(Vector2 screen);

// Canvas units measured from the canvas centre: for the viewport point v and a canvas of W x H units,
// (v.x W - W/2, v.y H - H/2). A child of the canvas anchored at its centre takes this as its
// anchoredPosition to sit over that point.
Vector2 ViewportToCanvas(const Canvas& canvas, Vector2 viewport);
Vector2 ScreenToCanvas(const Canvas& canvas, Vector2 screen);

// The anchoredPosition that puts `rect`'s pivot over the screen point, under its current parent (any
// anchors, any parent, scales and turns up the tree included).
Vector2 AnchoredPositionForScreenPoint(const RectTransform& rect, Vector2 screen);
Vector2 AnchoredPositionForViewportPoint(const RectTransform& rect, Vector2 viewport);
// The same for a world point seen by a camera (a car on the board under a flying icon).
Vector2 AnchoredPositionForWorldPoint(const RectTransform& rect, const Camera& camera, Vector3 world);

}  // namespace UiMath
}  // namespace cc
