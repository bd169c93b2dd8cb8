/*
 * Simulates colour vision deficiency on raw RGBA bytes. Each pixel is decoded from sRGB to linear
 * light, multiplied by the matrix of the chosen kind and encoded again.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>

namespace cc::ColourVision {

namespace {
using Matrix = float[3][3];
// Each row sums to 1 within rounding, so greys, white and black keep their colour.
constexpr Matrix kDeuteranopia = {{0.367322f, 0.860646f, -0.227968f},
                                  {0.280085f, 0.672501f, 0.047413f},
                                  {-0.011820f, 0.042940f, 0.968881f}};
constexpr Matrix kProtanopia = {{0.152286f, 1.052583f, -0.204868f},
                                {0.114503f, 0.786281f, 0.099216f},
                                {-0.003882f, -0.048116f, 1.051998f}};

float ToLinear(uint8_t v) {
  const float c = static_cast<float>(v) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
uint8_t ToSrgb(float c) {
  // Negative matrix entries can push a result out of range: pure blue gives a red of -0.23 here,
  // which becomes 0.
  c = std::clamp(c, 0.0f, 1.0f);
  const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(s * 255.0f));
}
}  // namespace

const char* Name(Kind kind) { return kind == Kind::Deuteranopia ? "deuteranopia" : "protanopia"; }

void Simulate(std::vector<uint8_t>& rgba, Kind kind) {
  const Matrix& m = kind == Kind::Deuteranopia ? kDeuteranopia : kProtanopia;
  float lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = ToLinear(static_cast<uint8_t>(i));
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // All three channels are read before any is overwritten, because every output depends on all
    // of them.
    const float rgb[3] = {lut[rgba[i]], lut[rgba[i + 1]], lut[rgba[i + 2]]};
    for (int r = 0; r < 3; ++r) rgba[i + r] = ToSrgb(m[r][0] * rgb[0] + m[r][1] * rgb[1] + m[r][2] * rgb[2]);
  }
}

}  // namespace cc::ColourVision
