// UiNodes: what the level scene's interface builders share: placing a rectangle by anchors, and making
// plain rectangles, images and labels under a parent.
#pragma once

#include <string>

#include "core/World.h"
#include "ui/Ui.h"

namespace cc {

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

struct UiNodes {
  UiNodes(World& w, Color outline) : world(w), labelOutline(outline) {}
  World& world;
  Color labelOutline;  // the outline colour of outlined labels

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
