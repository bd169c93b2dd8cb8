// UiNodes: the kit every interface builder of the scenes uses: the palette, placing a rectangle by anchors,
// and making canvases, plain rectangles, images and labels under a parent.
#pragma once

#include <string>

#include "core/World.h"
#include "ui/Ui.h"

namespace cc {

// The interface's palette: ink and panels, the warm accent, and the signal colours.
namespace palette {
inline const Color kWhite = Color::White();
inline const Color kInk = Color32{46, 52, 84}.ToColor();
inline const Color kInkOutline = Color32{32, 38, 70}.ToColor();
inline const Color kPanel = Color32{255, 255, 255, 240}.ToColor();
inline const Color kPanelEdge = Color32{190, 210, 240}.ToColor();
inline const Color kAccent = Color32{255, 176, 46}.ToColor();
inline const Color kAccentDark = Color32{214, 120, 24}.ToColor();
inline const Color kGreen = Color32{72, 196, 104}.ToColor();
inline const Color kGreenDark = Color32{40, 150, 72}.ToColor();
inline const Color kRed = Color32{238, 84, 90}.ToColor();
inline const Color kGold = Color32{255, 204, 64}.ToColor();
}  // namespace palette

// Where a rectangle sits in its parent: anchors, pivot, anchored position and size (canvas units).
struct UiPlace {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 pos;
  Vector2 size{100, 100};
};
inline UiPlace UiAt(Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
  return {anchor, anchor, pivot, pos, size};
}
// Fills the parent, less an inset on each side.
inline UiPlace UiStretch(Vector2 inset = {}) {
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset.x, -2 * inset.y}};
}
// Fills the parent, less insets left, right, bottom and top.
inline UiPlace UiInset(float left, float right, float bottom, float top) {
  return {{0, 0},
          {1, 1},
          {0.5f, 0.5f},
          {(left - right) * 0.5f, (bottom - top) * 0.5f},
          {-left - right, -bottom - top}};
}
// The parent's full width between two heights (anchor fractions).
inline UiPlace UiBand(float anchorMinY, float anchorMaxY) {
  return {{0, anchorMinY}, {1, anchorMaxY}, {0.5f, 0.5f}, {}, {0, 0}};
}

struct UiNodes {
  explicit UiNodes(World& w) : world(w) {}
  World& world;
  Color labelOutline = palette::kInkOutline;  // the outline colour of outlined labels

  // A root canvas laid out for a 1080 x 1920 portrait screen, scaled to the screen's width.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = world.CreateObject(name);
    auto* c = o->AddComponent<Canvas>();
    c->referenceResolution = {1080, 1920};
    c->matchWidthOrHeight = 0;
    c->sortingOrder = sortingOrder;
    o->AddComponent<RectTransform>();
    return c;
  }
  RectTransform* Rect(const std::string& name, GameObject* parent, const UiPlace& p) {
    GameObject* o = world.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->Set(p.anchorMin, p.anchorMax, p.pivot, p.pos, p.size);
    return rt;
  }
  GameObject* Node(const std::string& name, GameObject* parent, const UiPlace& p) {
    return Rect(name, parent, p)->gameObject();
  }
  // An image that lets touches through.
  Image* Img(const std::string& name, GameObject* parent, const UiPlace& p, const std::string& sprite,
             Color color, float corner = 0) {
    auto* img = Rect(name, parent, p)->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->cornerRadius = corner;
    img->raycastTarget = false;
    return img;
  }
  static Image* Outlined(Image* img, Color edge, float width) {
    img->outlineColor = edge;
    img->outlineWidth = width;
    return img;
  }
  // A bold one-line label, outlined when outline > 0.
  Text* Label(const std::string& name, GameObject* parent, const UiPlace& p, const std::string& text,
              float size, Color color, TextAnchor align = TextAnchor::MiddleCenter, float outline = 0) {
    auto* t = Rect(name, parent, p)->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = true;
    t->wrap = false;
    if (outline > 0) {
      t->outlineColor = labelOutline;
      t->outlineWidth = outline;
    }
    return t;
  }
};

}  // namespace cc
