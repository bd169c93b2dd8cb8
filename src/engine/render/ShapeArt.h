// ShapeArt: how a game draws and names the shapes that are its own.
//
// The engine draws the primitive shapes itself (Rect to Glow). Every shape from kFirstArtShape on is the
// game's art: the shader code that paints it and the interface sprite names that pick it. The game puts its
// art into ShapeArt::Shared() before the first frame is drawn; the renderer and the interface read it there
// (or from an instance they are given).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "render/RenderFrame.h"

namespace cc {

// The first shape the engine does not draw itself.
constexpr Shape kFirstArtShape = Shape::Spark;

struct ShapeArt {
  // GLSL ES 3.00 defining `void icon(int shape, vec2 q, vec4 main, vec4 detail)`: paints shape (a number of
  // cc::Shape, at least kFirstArtShape) at q, in units where the shorter half side of the quad is 1. It is
  // spliced into the quad shader after the distance helpers (sdBox, sdCircle, sdStar5, ...) and `paint`, and
  // may read gAa (edge width), gVariant (which variant) and gBox (the quad's half size in those units). The
  // default paints nothing.
  std::string shader = "void icon(int shape, vec2 q, vec4 main, vec4 detail) {}\n";
  // The art shape and variant an interface sprite name picks (any case); false for a name it does not know.
  // The primitives' names are known without it.
  std::function<bool(std::string_view name, Shape& shape, int& variant)> findSprite;

  static ShapeArt& Shared();
};

// The primitive a sprite name picks, without regard to case: "" and "rect" or "rounded" the rectangle,
// "circle", "ring", "line" and "glow"; false for any other name.
bool PrimitiveShapeFromName(std::string_view name, Shape& shape);

// What an interface sprite name draws: a primitive, else the art's shape (and its variant); false when the
// name is neither.
bool SpriteShape(const ShapeArt& art, std::string_view name, Shape& shape, int& variant);

}  // namespace cc
