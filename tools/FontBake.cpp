// Bakes a TrueType font into the distance-field atlas the game loads at start-up, so no start pays for the
// bake: carchain_font_bake FONT.ttf OUT.atlas
#include <cstdio>
#include <string>

#include "render/Font.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: carchain_font_bake FONT.ttf OUT.atlas\n");
    return 2;
  }
  cc::FontAtlas font;
  std::string error;
  if (!font.Load(argv[1], &error) || !font.SaveBaked(argv[2], &error)) {
    std::fprintf(stderr, "carchain_font_bake: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
