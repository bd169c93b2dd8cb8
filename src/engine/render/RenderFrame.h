// RenderFrame: everything one frame shows, as plain data. The scene fills it; a renderer backend draws it.
// Nothing here touches GL, so a frame can be built, inspected and tested without a graphics context.
//
// World passes are drawn in this order: background, floor sprites (list order), blob shadows, opaque meshes,
// transparent meshes (far to near), lines, particles, overlay sprites (list order), then the interface layer
// in list order on top of everything. Floor, shadows, lines, particles and overlays ignore depth: the floor
// lies under every car and the selection line, sparks and emoji always read on top of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/CameraMath.h"
#include "base/Math.h"

namespace cc {

using MeshId = uint32_t;
// Images live in an ImageRegistry; 0 means no image.
using ImageId = uint32_t;

enum class Shading : uint8_t {
  Toon,   // "_Color" on faces towards the light, "_ColorDim" on faces turned away, a soft rim
  Unlit,  // "_Color" as is
};

enum class CullMode : uint8_t { Back, Front, None };

// A material instance: the named colour properties of the car and line materials and a few switches.
struct DrawMaterial {
  Color color = Color::White();               // "_Color"
  Color colorDim{0.62f, 0.64f, 0.72f, 1.0f};  // "_ColorDim"
  Color emisColor = Color::Clear();           // "_EmisColor", added on top (its alpha is ignored)
  Shading shading = Shading::Toon;
  bool transparent = false;
  float alpha = 1;  // used when transparent
  // Front culling with a slightly enlarged mesh gives an outline shell (the chain highlight).
  CullMode cull = CullMode::Back;
  float gloss = 0;  // strength of a small, hard highlight on lit faces (0 = matte)

  // The colour properties by the names materials expose them under; an unknown name is refused (false).
  Color* FindColor(std::string_view property) {
    if (property == "_Color") return &color;
    if (property == "_ColorDim") return &colorDim;
    if (property == "_EmisColor") return &emisColor;
    return nullptr;
  }
  const Color* FindColor(std::string_view property) const {
    return const_cast<DrawMaterial*>(this)->FindColor(property);
  }
  bool SetColor(std::string_view property, Color c) {
    Color* slot = FindColor(property);
    if (slot) *slot = c;
    return slot != nullptr;
  }
  bool operator==(const DrawMaterial&) const = default;
};

struct MeshDraw {
  MeshId mesh = 0;
  Matrix4x4 model;
  DrawMaterial material;
  bool operator==(const MeshDraw&) const = default;
};

// Procedural shapes shared by world sprites, particles and interface icons. Icons are drawn in a square
// centred in their rectangle; main parts use the primary colour, details (eyes, windows, ribbons) the detail
// colour.
enum class Shape : uint8_t {
  Rect,  // rounded rectangle (corner radius), optional outline and vertical gradient
  Circle,
  Ring,  // thickness = ring width
  Line,  // capsule along the quad's width, colour running from primary to detail colour
  Glow,  // soft radial falloff
  Spark,
  Star,
  Heart,
  Check,
  Cross,
  Arrow,  // points towards the quad's top (+v)
  Coin,
  Car,  // seen from above, nose towards the top
  Gear,
  SoundOn,
  SoundOff,
  Vibrate,
  Play,
  Retry,
  Gift,
  Crown,
  Person,
  Cloud,
  Hand,
  FaceHappy,
  FaceGrin,
  FaceLove,
  FaceSad,
  FaceCry,
  FaceAngry,
  Avatar,  // a round portrait of a person on a coloured disc; `variant` picks the person
  Flag,    // a flag filling its rectangle (rounded corners); `variant` picks the country
  Count
};

// Details of icons drawn with a transparent detail colour use this dark brown.
constexpr Color kDefaultDetailColor{0.23f, 0.16f, 0.12f, 1};

enum class SpriteLayer : uint8_t {
  Floor,    // under shadows and meshes, in list order
  Overlay,  // over everything in the world, in list order
};

// A quad in world space. It spans size.x along rotation * right and size.y along rotation * up; rotation
// Euler(90, 0, 0) lays it flat on the floor with its top towards +z. A billboard faces the camera instead
// and `rotation` is ignored.
struct SpriteDraw {
  Vector3 position;
  Quaternion rotation = Quaternion::Euler(90, 0, 0);
  Vector2 size{1, 1};
  Color color = Color::White();
  Color detailColor = Color::Clear();  // icon details; for Rect the bottom of a gradient when not transparent
  Shape shape = Shape::Rect;
  float cornerRadius = 0;  // world units
  float thickness = 0;     // ring width, world units
  float outlineWidth = 0;  // drawn inside the edge, world units
  Color outlineColor = Color::Clear();
  float softness = 0;  // world units of blur at the edge
  ImageId image = 0;   // replaces the shape with the image (tinted, rounded by cornerRadius)
  bool billboard = false;
  SpriteLayer layer = SpriteLayer::Floor;
  bool operator==(const SpriteDraw&) const = default;
};

// A two-point line strip drawn as a thick, camera-facing band with round caps. The colour runs from
// startColor to endColor; it is unlit (emissive).
struct LineDraw {
  Vector3 start;
  Vector3 end;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float width = 1;  // world units
  bool operator==(const LineDraw&) const = default;
};

// A camera-facing particle.
struct ParticleDraw {
  Vector3 position;
  float size = 1;  // world units, full width
  Color color = Color::White();
  Shape shape = Shape::Circle;
  float rotation = 0;     // degrees in the view plane
  bool additive = false;  // adds light instead of covering
  bool operator==(const ParticleDraw&) const = default;
};

// A soft dark blob on the floor under a position.
struct ShadowDraw {
  Vector3 position;         // on the floor
  Vector2 size{1, 1};       // full extent along x and z before turning
  float yaw = 0;            // degrees about +y
  float cornerRadius = -1;  // < 0: an ellipse; otherwise a rounded rectangle
  float opacity = 0.3f;
  float softness = 0.6f;  // world units of blur
  bool operator==(const ShadowDraw&) const = default;
};

// Interface layer, in screen pixels from the top-left corner.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const UiRect&) const = default;
};

enum class UiKind : uint8_t { Shape, Image, Text };
enum class TextAlign : uint8_t { Left, Center, Right };

struct UiElement {
  UiKind kind = UiKind::Shape;
  UiRect rect;                // shape bounds, image bounds or the box text is aligned in
  Shape shape = Shape::Rect;  // for UiKind::Shape
  Color color = Color::White();
  // Icon details; for Rect a vertical gradient from `color` at the top to this at the bottom (when not
  // transparent).
  Color detailColor = Color::Clear();
  float cornerRadius = 0;
  float thickness = 0;  // ring width
  int variant = 0;      // which avatar or flag
  float outlineWidth = 0;
  Color outlineColor = Color::Clear();
  float rotation = 0;  // degrees, clockwise on screen, about the rect's centre
  // Drop shadow under the element (shapes and images as a blurred copy of the bounds; text per glyph).
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset{0, 4};
  float shadowBlur = 6;
  ImageId image = 0;
  // Text: laid out on one line per '\n' (and wrapped at the box width when `wrap`), centred vertically.
  std::string text;
  float fontSize = 32;
  TextAlign align = TextAlign::Center;
  bool wrap = false;
  // Clip rectangle; a zero width means no clipping.
  UiRect clip;
  bool operator==(const UiElement&) const = default;
};

struct UiLayer {
  std::vector<UiElement> elements;

  UiElement& Add(UiElement e) { return elements.emplace_back(std::move(e)); }
  UiElement& RoundedRect(UiRect r, Color color, float radius) {
    UiElement e;
    e.rect = r;
    e.color = color;
    e.cornerRadius = radius;
    return Add(std::move(e));
  }
  UiElement& Circle(Vector2 center, float radius, Color color) {
    return Icon(Shape::Circle, {center.x - radius, center.y - radius, 2 * radius, 2 * radius}, color);
  }
  UiElement& Ring(Vector2 center, float radius, float thickness, Color color) {
    UiElement& e = Icon(Shape::Ring, {center.x - radius, center.y - radius, 2 * radius, 2 * radius}, color);
    e.thickness = thickness;
    return e;
  }
  UiElement& Icon(Shape shape, UiRect r, Color color, Color detail = Color::Clear()) {
    UiElement e;
    e.shape = shape;
    e.rect = r;
    e.color = color;
    e.detailColor = detail;
    return Add(std::move(e));
  }
  UiElement& Image(ImageId image, UiRect r, Color tint = Color::White()) {
    UiElement e;
    e.kind = UiKind::Image;
    e.image = image;
    e.rect = r;
    e.color = tint;
    return Add(std::move(e));
  }
  UiElement& Text(std::string text, UiRect box, float fontSize, Color color,
                  TextAlign align = TextAlign::Center) {
    UiElement e;
    e.kind = UiKind::Text;
    e.text = std::move(text);
    e.rect = box;
    e.fontSize = fontSize;
    e.color = color;
    e.align = align;
    return Add(std::move(e));
  }
  bool operator==(const UiLayer&) const = default;
};

struct RenderCamera : OrthographicCamera {
  Color clearColor{0.55f, 0.8f, 0.95f, 1};
  // When opaque, the background runs from clearColor at the top of the screen to this at the bottom.
  Color clearColorBottom = Color::Clear();
  bool operator==(const RenderCamera&) const = default;
};

struct RenderFrame {
  RenderCamera camera;
  Vector3 lightDirection{0.35f, 1.0f, 0.45f};  // towards the light; normalised by the renderer
  Color shadowColor{0.16f, 0.18f, 0.34f, 1};
  std::vector<SpriteDraw> sprites;
  std::vector<ShadowDraw> shadows;
  std::vector<MeshDraw> meshes;
  std::vector<LineDraw> lines;
  std::vector<ParticleDraw> particles;
  UiLayer ui;

  // Empties every list and keeps the memory, for building the next frame.
  void Clear() {
    sprites.clear();
    shadows.clear();
    meshes.clear();
    lines.clear();
    particles.clear();
    ui.elements.clear();
  }
  bool operator==(const RenderFrame&) const = default;
};

}  // namespace cc
