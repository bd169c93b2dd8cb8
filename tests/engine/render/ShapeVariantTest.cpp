/*
 * Checks how a sprite name such as "flag_19" is split into a shape family and a variant number,
 * and which names are refused: numbers out of range, missing, negative or followed by other
 * characters, and names of no family.
 */
#include <gtest/gtest.h>

#include "render/RenderFrame.h"

namespace cc {
namespace {

struct NameCase {
  const char* name;
  bool known;
  Shape shape;
  int variant;
};

TEST(ShapeVariant, SpriteNamesPickFamilyAndNumber) {
  const NameCase cases[] = {
      {"avatar_0", true, Shape::Avatar, 0}, {"avatar_15", true, Shape::Avatar, 15},
      {"flag_19", true, Shape::Flag, 19},   {"flag_3", true, Shape::Flag, 3},
      {"avatar_16", false, Shape::Rect, 0},  // past the last avatar
      {"flag_20", false, Shape::Rect, 0},   {"avatar_", false, Shape::Rect, 0},
      {"avatar_-1", false, Shape::Rect, 0}, {"flag_2x", false, Shape::Rect, 0},
      {"avatar", false, Shape::Rect, 0},    {"star", false, Shape::Rect, 0},
  };
  for (const NameCase& c : cases) {
    Shape shape = Shape::Rect;
    int variant = 0;
    EXPECT_EQ(ShapeVariantFromName(c.name, shape, variant), c.known) << c.name;
    // For a refused name only the return value counts; the Rect and 0 in those rows are fillers
    // that are not compared.
    if (!c.known) continue;
    EXPECT_EQ(shape, c.shape) << c.name;
    EXPECT_EQ(variant, c.variant) << c.name;
  }
}

}  // namespace
}  // namespace cc
