// Graphic, Image and Text: the visible interface elements. Each draws in its object's RectTransform.
#pragma once

#include <string>

#include "core/GameObject.h"
#include "ui/UiDrawList.h"

namespace cc {

// What every visible element has: a colour (alpha included) and whether the pointer can hit it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Hit by the pointer (and so blocking what lies under it), even when fully transparent.
  bool raycastTarget = true;
  // Multiplied into the colour when drawn; buttons write their pressed and disabled tints here so that
  // game code keeps `color` to itself (fades, colour changes).
  Color tint = Color::White();

  void SetAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }
};

template <class Derived>
class GraphicOf : public Graphic {
 public:
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// A filled shape or a named picture.
class Image : public GraphicOf<Image> {
 public:
  // "" a plain rectangle; "rounded" (corners of cornerRadius), "circle", "ring", or the name of an icon the
  // renderer knows.
  std::string sprite;
  float cornerRadius = 0;  // canvas units
  float thickness = 0;     // a ring's width, canvas units
  // The second colour of an icon (eyes, windows, ribbons); clear leaves the renderer's default.
  Color detailColor = Color::Clear();
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  // canvas units; 0 draws no outline
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;  // see UiDrawItem
  bool fillClockwise = true;
};

// A label.
class Text : public GraphicOf<Text> {
 public:
  Text() {
    raycastTarget = false;
    color = Color{0.196f, 0.196f, 0.196f, 1};
  }
  std::string text;
  float fontSize = 40;  // em size in canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  // canvas units
};

}  // namespace cc
