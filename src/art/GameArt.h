// GameArt: the game's own shapes (their names, the sprite names that pick them, the shader that paints them)
// and how they are handed to the engine.
#pragma once

#include <string_view>

#include "render/ShapeArt.h"

namespace cc {

// The shader name of each of the game's shapes, in the order of cc::Shape from kFirstArtShape on.
struct ArtShapeName {
  Shape shape;
  std::string_view name;
};
inline constexpr ArtShapeName kArtShapeNames[] = {
    {Shape::Spark, "Spark"},         {Shape::Star, "Star"},
    {Shape::Heart, "Heart"},         {Shape::Check, "Check"},
    {Shape::Cross, "Cross"},         {Shape::Arrow, "Arrow"},
    {Shape::Coin, "Coin"},           {Shape::Car, "Car"},
    {Shape::Gear, "Gear"},           {Shape::SoundOn, "SoundOn"},
    {Shape::SoundOff, "SoundOff"},   {Shape::Vibrate, "Vibrate"},
    {Shape::Play, "Play"},           {Shape::Retry, "Retry"},
    {Shape::Gift, "Gift"},           {Shape::Crown, "Crown"},
    {Shape::Person, "Person"},       {Shape::Cloud, "Cloud"},
    {Shape::Hand, "Hand"},           {Shape::FaceHappy, "FaceHappy"},
    {Shape::FaceGrin, "FaceGrin"},   {Shape::FaceLove, "FaceLove"},
    {Shape::FaceSad, "FaceSad"},     {Shape::FaceCry, "FaceCry"},
    {Shape::FaceAngry, "FaceAngry"}, {Shape::Avatar, "Avatar"},
    {Shape::Flag, "Flag"},
};
constexpr bool ArtShapeNamesFollowTheEnum() {
  int next = static_cast<int>(kFirstArtShape);
  for (const ArtShapeName& s : kArtShapeNames)
    if (static_cast<int>(s.shape) != next++) return false;
  return next == static_cast<int>(Shape::Count);
}
static_assert(ArtShapeNamesFollowTheEnum(), "kArtShapeNames lists every shape from kFirstArtShape, in order");

// Shapes that come in numbered variants, named "avatar_N" and "flag_N" by interface sprites.
constexpr int kAvatarVariants = 20;
constexpr int kFlagVariants = 20;

// The shape for an interface sprite name, without regard to case: a primitive's name
// (PrimitiveShapeFromName), one of the game's shapes by its name ("star", "coin", "soundOn", "faceHappy",
// ...) or a sprite name of the game's interface ("sound_off", "car_icon_3", "emoji_sad_1", ...). False for
// any other name.
bool ShapeFromName(std::string_view name, Shape& shape);

// The family shape and variant of a sprite name such as "avatar_7" or "flag_12"; false for any other name
// (and for a number outside the family).
bool ShapeVariantFromName(std::string_view name, Shape& shape, int& variant);

// The game's art: the icon shader and the sprite names above.
ShapeArt GameShapeArt();
// Makes the game's art the engine's shared art (before the first frame is drawn).
void InstallGameArt();

}  // namespace cc
