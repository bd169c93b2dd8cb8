// LevelUiParts: what the level interface's builders (LevelUiScene.cpp: the HUD, the offer panel, the
// transition; ResultScene.cpp: the result and game-over cards) share: the slots' size and tile, the pill and
// round buttons, and the goal icons' cars.
#pragma once

#include <string>

#include "content/BoardContent.h"
#include "content/ColourMarks.h"
#include "content/UiNodes.h"
#include "ui/Ui.h"

namespace cc::level_ui {

using namespace palette;

inline const Color kSlotTile = Color32{228, 236, 250}.ToColor();

inline constexpr float kSlotWidth = 128;

// A pill-shaped button with a label (and an optional icon left of it); its icon and label scale with its
// height.
struct PillButtonRow {
  const char* name;
  UiPlace place;
  const char* label;
  const char* icon;
  Color face;
  Color edge;
};

struct UiBuilder : UiNodes {
  explicit UiBuilder(World& w) : UiNodes(w) {}

  Button* LabelButton(GameObject* parent, const PillButtonRow& r) {
    const float h = r.place.size.y;
    Image* img = Img(r.name, parent, r.place, "rounded", r.face, h * 0.5f);
    img->raycastTarget = true;
    img->outlineColor = r.edge;
    img->outlineWidth = 8;
    auto* b = img->gameObject()->AddComponent<Button>();
    GameObject* o = img->gameObject();
    if (*r.icon) Img("Icon", o, UiAt({0, 0.5f}, {h * 0.55f, 0}, {h * 0.5f, h * 0.5f}), r.icon, kWhite);
    Label("Label", o, UiStretch(), r.label, h * 0.36f, kWhite, TextAnchor::MiddleCenter, 5);
    return b;
  }
  // A round icon button (a settings switch).
  Button* IconButton(const std::string& name, GameObject* parent, const UiPlace& p, const std::string& icon) {
    Image* img = Img(name, parent, p, "circle", kWhite);
    img->raycastTarget = true;
    img->outlineColor = kPanelEdge;
    img->outlineWidth = 6;
    auto* b = img->gameObject()->AddComponent<Button>();
    Img("Icon", img->gameObject(), UiAt({0.5f, 0.5f}, {}, p.size * 0.6f), icon, kInk);
    return b;
  }
};

inline Color SlotColor(const BoardContent& b, int slot) {
  if (slot > 0 && slot < static_cast<int>(b.carColors.size())) return b.carColors[slot].ToColor();
  return kWhite;
}

// The car of a goal slot: a car in the colour level's colour, with its colour-blind shape. The any-colour
// goal shows three cars of three colours fanned out, so it cannot be read as one colour.
inline Image* AddCarIcon(UiBuilder& ui, const std::string& name, GameObject* parent, const UiPlace& p,
                         const BoardContent& board, int slot) {
  if (slot != 0) {
    Image* car = ui.Img(name, parent, p, "car", SlotColor(board, slot));
    // Slot N asks for colour level N: its symbol sits on the car's roof, as on the board.
    AddColourMark(ui, car->gameObject(), UiAt({0.5f, 0.5f}, {0, -p.size.y * 0.05f}, p.size * 0.5f), slot);
    return car;
  }
  Image* fan = ui.Img(name, parent, p, "", Color::Clear());
  const struct {
    int level;
    Vector2 min, max;
    float turn;
  } kFan[] = {{3, {-0.12f, 0.1f}, {0.62f, 0.94f}, 18},
              {5, {0.38f, 0.1f}, {1.12f, 0.94f}, -18},
              {1, {0.13f, -0.04f}, {0.87f, 0.8f}, 0}};
  for (const auto& f : kFan) {
    Image* car = ui.Img("Car_L" + std::to_string(f.level), fan->gameObject(),
                        {f.min, f.max, {0.5f, 0.5f}, {}, {}}, "car", SlotColor(board, f.level));
    car->gameObject()->SetLocalRotation(Quaternion::Euler(0, 0, f.turn));
  }
  return fan;
}

}  // namespace cc::level_ui
