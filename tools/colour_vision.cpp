// Colour vision: writes what a screenshot looks like with deuteranopia and with protanopia.
//   carchain_colour_vision IN.png OUT_PREFIX   ->  OUT_PREFIX-deuteranopia.png, OUT_PREFIX-protanopia.png
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ColourVision.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.png OUT_PREFIX\n", argv[0]);
    return 2;
  }
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, which is the layout Simulate
  // steps through.
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 4);
  if (!pixels) {
    std::fprintf(stderr, "%s: cannot read the picture (%s)\n", argv[1], stbi_failure_reason());
    return 2;
  }
  // Widening w first keeps the product out of int arithmetic. The vector owns a copy, so stb's
  // buffer can be freed at once.
  const std::vector<uint8_t> original(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  for (cc::ColourVision::Kind kind : cc::ColourVision::kKinds) {
    // Each kind starts from a fresh copy; Simulate works in place, so sharing one buffer would
    // apply the second matrix on top of the first.
    std::vector<uint8_t> seen = original;
    cc::ColourVision::Simulate(seen, kind);
    const std::string out = std::string(argv[2]) + "-" + cc::ColourVision::Name(kind) + ".png";
    if (!stbi_write_png(out.c_str(), w, h, 4, seen.data(), w * 4)) {
      std::fprintf(stderr, "%s: cannot write the picture\n", out.c_str());
      return 2;
    }
  }
  return 0;
}
