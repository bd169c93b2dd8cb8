/*
 * Converts each draw item into one renderer element, keeping list order, in top-left pixels with y
 * down. Common fields are copied first; then texts get their vertical alignment by moving and
 * shrinking their box, while everything else is resolved to an image, a known shape or a fallback
 * rectangle. Linear fills are expressed through the clip rectangle, and an item whose fill or
 * clipped fill is empty adds no element.
 */
#include "ui/UiRender.h"

#include <cmath>
#include <set>
#include <string>

#include "base/Log.h"
#include "render/Font.h"
#include "render/Meshes.h"
#include "render/ShapeArt.h"

namespace cc {

namespace {

UiRect ToUi(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

UiRect Intersect(const UiRect& a, const UiRect& b) {
  Rect r = Rect::Intersect({a.x, a.y, a.width, a.height}, {b.x, b.y, b.width, b.height});
  return ToUi(r);
}

// The part of an unturned image a horizontal or vertical fill shows, as a clip rectangle (top-left pixels).
bool FillClip(const UiDrawItem& item, UiRect& out) {
  // A clip rectangle is upright and cannot follow a turned image, so such fills are left to draw
  // whole.
  if (item.rotation != 0 || item.fillMethod == FillMethod::None || item.fillMethod == FillMethod::Radial360)
    return false;
  const Rect& r = item.rect;
  float f = Mathf::Clamp01(item.fillAmount);
  if (item.fillMethod == FillMethod::Horizontal) {
    float w = r.width * f;
    // Origin 1 keeps the right-hand part: a 200-wide image filled to 0.25 shows its last 50
    // pixels, otherwise its first 50.
    out = {item.fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
  } else {
    float h = r.height * f;
    // With y growing downwards, r.y is the top edge. Origin 1 therefore fills from the top, and
    // other values fill up from the bottom.
    out = {r.x, item.fillOrigin == 1 ? r.y : r.yMax() - h, r.width, h};
  }
  return true;
}

TextAlign Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

// -1 upper, 0 middle, 1 lower.
int Vertical(TextAnchor a) {
  // Relies on the numeric order of TextAnchor: three upper values first, then three middle, then
  // three lower. Reordering the enum would break this silently.
  int i = static_cast<int>(a);
  return i < 3 ? -1 : (i < 6 ? 0 : 1);
}

}  // namespace

void AppendUiDrawList(const UiDrawList& list, UiLayer& layer, const FontAtlas* font,
                      const ImageRegistry* images, const ShapeArt* art) {
  // Static so that it outlasts the call; a list appended every frame would otherwise log the same
  // unknown name every time.
  static std::set<std::string> reported;
  const ShapeArt& shapes = art ? *art : ShapeArt::Shared();
  for (const UiDrawItem& item : list) {
    UiElement e;
    e.rect = ToUi(item.rect);
    e.rotation = -item.rotation;  // the renderer turns clockwise on the screen
    e.color = item.color;
    e.outlineColor = item.outlineColor;
    e.outlineWidth = item.outlineWidth;
    if (item.clipped) e.clip = ToUi(item.clip);

    if (item.kind == UiDrawKind::Text) {
      e.kind = UiKind::Text;
      e.text = item.text;
      e.fontSize = item.fontSize;
      e.align = Horizontal(item.alignment);
      e.wrap = item.wrap;
      int vertical = Vertical(item.alignment);
      if (vertical != 0 && font && font->loaded()) {
        // The renderer centres the block in its box: shrink the box to the block's height at the top or
        // bottom of the element, moving its centre along the element's turned vertical axis.
        float blockH = font->Layout(item.text, item.fontSize, 0, item.wrap ? item.rect.width : 0).height;
        float shift = (item.rect.height - blockH) * 0.5f * static_cast<float>(vertical);  // y down
        // True only if the block is shorter than its box. For a 40-high block in a 100-high box
        // the shift is 30, down for lower and up for upper. Taller text keeps the full box and
        // stays centred.
        if (shift * static_cast<float>(vertical) > 0) {
          float a = e.rotation * kDeg2Rad;
          Vector2 c = item.rect.center();
          // The element's own down axis after turning by a is (-sin a, cos a), so the text slides
          // along the turned box instead of straight down the screen.
          Vector2 nc{c.x - shift * std::sin(a), c.y + shift * std::cos(a)};
          e.rect = {nc.x - item.rect.width * 0.5f, nc.y - blockH * 0.5f, item.rect.width, blockH};
        }
      }
    } else {
      e.cornerRadius = item.cornerRadius;
      e.thickness = item.thickness;
      e.detailColor = item.detailColor;
      // An image is tried before a shape, so a registered image takes precedence over a shape of
      // the same name. Id 0 means no image.
      ImageId id = images && !item.shape.empty() ? images->Find(item.shape) : 0;
      Shape shape;
      if (id != 0) {
        e.kind = UiKind::Image;
        e.image = id;
      } else if (SpriteShape(shapes, item.shape, shape, e.variant)) {
        e.kind = UiKind::Shape;
        e.shape = shape;
      } else {
        e.kind = UiKind::Shape;
        e.shape = Shape::Rect;
        if (reported.insert(item.shape).second)
          Log::Write("interface sprite \"" + item.shape +
                     "\" is neither an image nor a shape; drawn as a rectangle");
      }
      UiRect fill;
      if (FillClip(item, fill)) {
        if (fill.width <= 0 || fill.height <= 0) continue;
        e.clip = e.clip.width > 0 ? Intersect(e.clip, fill) : fill;
        // An empty overlap must drop the item here, because the line above reads a clip without
        // width as no clip at all.
        if (e.clip.width <= 0 || e.clip.height <= 0) continue;
      }
    }
    layer.Add(std::move(e));
  }
}

}  // namespace cc
