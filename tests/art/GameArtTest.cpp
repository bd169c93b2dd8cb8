/*
 * Checks the two lookups that turn a sprite name into something to draw. ShapeFromName gives a
 * plain shape, and ShapeVariantFromName gives a family, avatar or flag, together with a number.
 * Both report through their return value whether the name is known and write the result to
 * reference arguments, which are compared only for known names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "art/GameArt.h"

namespace cc {
namespace {

// Upper and lower case are treated alike, and an empty name is known and gives the rectangle.
// Names must match as a whole: "circles" is refused although "circle" is known.
TEST(GameArt, SpriteNamesPickTheRenderersShapes) {
  struct Case {
    const char* name;
    bool known;
    Shape shape;
  };
  const std::vector<Case> cases = {
      {"", true, Shape::Rect},
      {"rounded", true, Shape::Rect},
      {"circle", true, Shape::Circle},
      {"Ring", true, Shape::Ring},
      {"star", true, Shape::Star},
      {"soundOn", true, Shape::SoundOn},
      {"SOUNDOFF", true, Shape::SoundOff},
      {"faceHappy", true, Shape::FaceHappy},
      {"faceAngry", true, Shape::FaceAngry},
      {"gift", true, Shape::Gift},
      {"hand", true, Shape::Hand},
      {"sound_off", true, Shape::SoundOff},
      {"vibration_on", true, Shape::Vibrate},
      {"car_icon_3", true, Shape::Car},
      {"car_icon_any", true, Shape::Car},
      {"emoji_sad_1", true, Shape::FaceCry},
      {"car_icon_6", false, Shape::Rect},
      {"flag_fr", false, Shape::Rect},
      {"circles", false, Shape::Rect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects Count, so a lookup that returns true without setting the shape is caught.
    Shape s = Shape::Count;
    EXPECT_EQ(ShapeFromName(c.name, s), c.known);
    if (c.known) {
      EXPECT_EQ(s, c.shape);
    }
  }
}

struct NameCase {
  const char* name;
  bool known;
  Shape shape;
  int variant;
};

// Numbers run from 0 to 19 in both families; a missing number, a sign or trailing letters make the
// name unknown.
TEST(ShapeVariant, SpriteNamesPickFamilyAndNumber) {
  const NameCase cases[] = {
      {"avatar_0", true, Shape::Avatar, 0},   {"avatar_15", true, Shape::Avatar, 15},
      {"flag_19", true, Shape::Flag, 19},     {"flag_3", true, Shape::Flag, 3},
      {"avatar_19", true, Shape::Avatar, 19}, {"avatar_20", false, Shape::Rect, 0},  // past the last avatar
      {"flag_20", false, Shape::Rect, 0},     {"avatar_", false, Shape::Rect, 0},
      {"avatar_-1", false, Shape::Rect, 0},   {"flag_2x", false, Shape::Rect, 0},
      {"avatar", false, Shape::Rect, 0},      {"star", false, Shape::Rect, 0},
  };
  for (const NameCase& c : cases) {
    Shape shape = Shape::Rect;
    int variant = 0;
    EXPECT_EQ(ShapeVariantFromName(c.name, shape, variant), c.known) << c.name;
    if (!c.known) continue;
    EXPECT_EQ(shape, c.shape) << c.name;
    EXPECT_EQ(variant, c.variant) << c.name;
  }
}

}  // namespace
}  // namespace cc
