// The symbols that tell the five colour levels apart without their colours: a ring, a diamond, a star,
// a heart and a cross, white with a dark edge so they read on every car colour. The same symbol stands on
// a car's roof, on its goal icon and on the flying icon; the "colourMarks" switch shows or hides them all.
#pragma once

#include <string>

#include "content/UiNodes.h"
#include "hud/ColourMarks.h"

namespace cc {

inline constexpr Color32 kMarkFill{255, 255, 255, 255};
inline constexpr Color32 kMarkEdge{28, 32, 56, 255};

// The symbol of colour level `level` (1 to 5) filling `p`; nothing for other levels.
inline Image* AddMarkSymbol(UiNodes& ui, GameObject* parent, const UiPlace& p, int level) {
  struct Symbol {
    const char* sprite;
    float scale, degrees, corner;
  };
  static const Symbol kSymbols[] = {{"circle", 0.8f, 0, 0},
                                    {"rounded", 0.62f, 45, 0.12f},
                                    {"star", 1.0f, 0, 0},
                                    {"heart", 0.9f, 0, 0},
                                    {"cross", 0.8f, 0, 0}};
  if (level < 1 || level > 5) return nullptr;
  const Symbol& s = kSymbols[level - 1];
  UiPlace place = p;
  place.size = p.size * s.scale;
  Image* img = ui.Img("Mark_" + std::to_string(level), parent, place, s.sprite, kMarkFill.ToColor(),
                      place.size.y * s.corner);
  img->outlineColor = kMarkEdge.ToColor();
  img->outlineWidth = std::max(3.0f, p.size.y * 0.09f);
  if (s.degrees != 0) img->gameObject()->SetLocalRotation(Quaternion::Euler(0, 0, s.degrees));
  // The ring is hollow: a filled disc is too like the heart at a glance.
  if (level == 1)
    ui.Img("Hole", img->gameObject(), UiAt({0.5f, 0.5f}, {}, place.size * 0.5f), "circle",
           kMarkEdge.ToColor());
  return img;
}

// A switched mark on an icon of colour level `level`: shown while the switch is on.
inline void AddColourMark(UiNodes& ui, GameObject* icon, const UiPlace& p, int level) {
  Image* mark = AddMarkSymbol(ui, icon, p, level);
  if (!mark) return;
  icon->AddComponent<ColourMarkSwitch>()->mark = mark->gameObject();
}

}  // namespace cc
