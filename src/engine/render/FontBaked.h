// The form of a saved font atlas, shared by its reader (Font.cpp) and its writer (FontSave_desktop.cpp).
//
// A saved atlas is this magic, the size of the body, and the body deflated (zlib). The body holds the
// metrics, the glyphs, the kerning pairs and the texels, little-endian. Each texel is stored as its
// difference from the gradient prediction of its left, upper and upper-left neighbours, which a distance
// field mostly meets, so the body deflates to about a fifth of its size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace cc::font_baked {

inline constexpr char kMagic[8] = {'C', 'C', 'A', 'T', 'L', 'A', 'S', '2'};
inline constexpr uint32_t kMaxBody = 64u << 20;

// Texel (x, y) of a `width`-wide image predicted from its neighbours: left + up - upper-left, clamped.
inline uint8_t Predict(const uint8_t* texels, size_t width, size_t x, size_t y) {
  const int left = x > 0 ? texels[y * width + x - 1] : 0;
  const int up = y > 0 ? texels[(y - 1) * width + x] : 0;
  const int corner = x > 0 && y > 0 ? texels[(y - 1) * width + x - 1] : 0;
  return static_cast<uint8_t>(std::clamp(left + up - corner, 0, 255));
}

// Replaces each texel by its difference from the prediction (last first, so each predicts from originals).
inline void ToResidues(uint8_t* texels, size_t width, size_t rows) {
  for (size_t y = rows; y-- > 0;)
    for (size_t x = width; x-- > 0;)
      texels[y * width + x] = static_cast<uint8_t>(texels[y * width + x] - Predict(texels, width, x, y));
}

inline void FromResidues(uint8_t* texels, size_t width, size_t rows) {
  for (size_t y = 0; y < rows; ++y)
    for (size_t x = 0; x < width; ++x)
      texels[y * width + x] = static_cast<uint8_t>(texels[y * width + x] + Predict(texels, width, x, y));
}

}  // namespace cc::font_baked
