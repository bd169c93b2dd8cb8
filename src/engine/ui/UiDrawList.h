// UiDrawList: what the interface layer hands the renderer each frame. A flat list of plain items in draw
// order (later items cover earlier ones), already laid out in screen pixels with their final colours, so
// a renderer needs nothing else from the scene to draw the interface. BuildUiDrawList (UiDraw.h) fills it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "ui/UiRect.h"

namespace cc {

// Where a text sits inside its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// How much of an image is shown: none (all of it), a horizontal or vertical share, or a pie.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

enum class UiDrawKind { Image, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;

  // Geometry, in screen pixels with the origin at the top-left corner and y downwards.
  // `rect` is the element's rectangle before rotation, centred on the centre of the drawn quad; drawing
  // it turned by `rotation` about its centre gives the element. `rotation` is in degrees, counter-clockwise
  // as seen on the screen (a renderer working in y-down pixels turns by -rotation).
  Rect rect;
  float rotation = 0;
  // The exact drawn quad: the element's own bottom-left, top-left, top-right and bottom-right corners.
  // Equal to `rect` turned by `rotation` for flat elements; also right for elements tilted out of the
  // screen plane, which come out as skewed or collapsed quads.
  Vector2 corners[4];
  // Scissor rectangle (top-left origin) from the masks above the element.
  bool clipped = false;
  Rect clip;

  // Final colour: the element's colour times its button tint, alpha times every group above it.
  Color color = Color::White();
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  // pixels; 0 draws no outline

  // Images.
  std::string shape;       // "" a plain rectangle; "rounded", "circle", "ring", or the name of an icon
  float cornerRadius = 0;  // pixels
  float thickness = 0;     // a ring's width, pixels
  Color detailColor = Color::Clear();  // an icon's second colour, group alpha applied
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
  int fillOrigin = 0;    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom,
                         // 1 right, 2 top, 3 left
  bool fillClockwise = true;

  // Texts.
  std::string text;
  float fontSize = 0;  // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;  // wrap at the rectangle's width; otherwise one line per explicit line break

  // The scene object drawn, for diagnostics.
  uint64_t objectId = 0;
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace cc
