/*
 * Turns sprite names into shapes and hands that lookup, with the icon shader, to the engine as its
 * shared art. A name is tried first as a plain shape, then as a numbered variant.
 */
#include "art/GameArt.h"

#include <cctype>
#include <charconv>
#include <string>

#include "art/IconShader.h"

namespace cc {

namespace {

struct NamedShape {
  std::string_view name;
  Shape shape;
};
// The interface's sprite names for the game's shapes, besides the shapes' own names.
constexpr NamedShape kSpriteNames[] = {
    {"sound_on", Shape::SoundOn},       {"sound_off", Shape::SoundOff},
    {"vibration_on", Shape::Vibrate},   {"car_icon_any", Shape::Car},
    {"car_icon_1", Shape::Car},         {"car_icon_2", Shape::Car},
    {"car_icon_3", Shape::Car},         {"car_icon_4", Shape::Car},
    {"car_icon_5", Shape::Car},         {"emoji_happy_0", Shape::FaceHappy},
    {"emoji_happy_1", Shape::FaceGrin}, {"emoji_happy_2", Shape::FaceLove},
    {"emoji_sad_0", Shape::FaceSad},    {"emoji_sad_1", Shape::FaceCry},
    {"emoji_sad_2", Shape::FaceAngry},
};

std::string Lower(std::string_view s) {
  std::string lower(s);
  // The cast matters because std::tolower is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

}  // namespace

bool ShapeFromName(std::string_view name, Shape& shape) {
  if (PrimitiveShapeFromName(name, shape)) return true;
  const std::string lower = Lower(name);
  // Avatars and flags are picked by their numbered sprite names only.
  for (const ArtShapeName& s : kArtShapeNames)
    if (s.shape != Shape::Avatar && s.shape != Shape::Flag && lower == Lower(s.name)) {
      shape = s.shape;
      return true;
    }
  // Only the requested name is lowered here, so entries in kSpriteNames must be lower case:
  // "Sound_Off" finds "sound_off", but a capital in the table would never match.
  for (const NamedShape& s : kSpriteNames)
    if (lower == s.name) {
      shape = s.shape;
      return true;
    }
  return false;
}

bool ShapeVariantFromName(std::string_view name, Shape& shape, int& variant) {
  struct Family {
    std::string_view prefix;
    Shape shape;
    int count;
  };
  static constexpr Family kFamilies[] = {{"avatar_", Shape::Avatar, kAvatarVariants},
                                         {"flag_", Shape::Flag, kFlagVariants}};
  for (const Family& f : kFamilies) {
    // The prefix match is case-sensitive, unlike ShapeFromName, so "Avatar_7" is not found.
    if (name.substr(0, f.prefix.size()) != f.prefix) continue;
    std::string_view digits = name.substr(f.prefix.size());
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole suffix must be a number below the family's count: "avatar_15" gives variant 15,
    // while "avatar_", "avatar_7x" and "avatar_16" fail. Both outputs are written only after this
    // check.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 0 || n >= f.count) return false;
    shape = f.shape;
    variant = n;
    return true;
  }
  return false;
}

ShapeArt GameShapeArt() {
  ShapeArt art;
  art.shader = IconShaderSource();
  art.findSprite = [](std::string_view name, Shape& shape, int& variant) {
    // A match by ShapeFromName leaves variant as the caller set it.
    return ShapeFromName(name, shape) || ShapeVariantFromName(name, shape, variant);
  };
  return art;
}

void InstallGameArt() { ShapeArt::Shared() = GameShapeArt(); }

}  // namespace cc
