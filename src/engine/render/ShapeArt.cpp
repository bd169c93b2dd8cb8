/*
 * Resolves sprite names to shapes, trying the engine's own table before the game's findSprite, so
 * art cannot take over a primitive's name; variant is left untouched when a primitive matches.
 */
#include "render/ShapeArt.h"

#include <cctype>

namespace cc {

ShapeArt& ShapeArt::Shared() {
  static ShapeArt art;
  return art;
}

bool PrimitiveShapeFromName(std::string_view name, Shape& shape) {
  struct Named {
    std::string_view name;
    Shape shape;
  };
  static constexpr Named kPrimitives[] = {
      {"", Shape::Rect},     {"rect", Shape::Rect}, {"rounded", Shape::Rect}, {"circle", Shape::Circle},
      {"ring", Shape::Ring}, {"line", Shape::Line}, {"glow", Shape::Glow}};
  for (const Named& p : kPrimitives) {
    if (p.name.size() != name.size()) continue;
    bool same = true;
    // Only the given name is lowered, so entries in kPrimitives must be lower case to match.
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == p.name[i];
    if (same) {
      shape = p.shape;
      return true;
    }
  }
  return false;
}

bool SpriteShape(const ShapeArt& art, std::string_view name, Shape& shape, int& variant) {
  if (PrimitiveShapeFromName(name, shape)) return true;
  return art.findSprite && art.findSprite(name, shape, variant);
}

}  // namespace cc
