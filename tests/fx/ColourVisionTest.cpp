// The five colour levels stay apart for players who cannot tell red from green: a phone screenshot of the
// opening board with the marks on, seen through a deuteranopia and a protanopia simulation, still tells every
// pair of levels apart, by the cars' colours where those survive and by the white symbol on the roof where
// they do not.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "ColourVision.h"
#include "support/TempDir.h"

namespace cc {
namespace {

using nlohmann::json;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 4];
  }
};

bool IsMark(const uint8_t* px) { return px[0] > 240 && px[1] > 240 && px[2] > 240; }
bool IsDark(const uint8_t* px) { return std::max({px[0], px[1], px[2]}) < 80; }

// One car as the player sees it: the white symbol on its roof, as a mask centred on the symbol's own middle,
// and the median colour of the rest of the car.
struct CarLook {
  std::vector<bool> mark;
  int markPixels = 0;
  std::array<float, 3> body{};
};

CarLook Look(const Picture& p, int cx, int cy, int pitch) {
  CarLook look;
  // The symbol stands on the roof, above the cell's centre: find its middle first.
  const int r = pitch * 2 / 5;
  long sx = 0, sy = 0;
  std::array<std::vector<int>, 3> channels;
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const uint8_t* px = p.At(x, y);
      if (IsMark(px)) {
        sx += x, sy += y, ++look.markPixels;
      } else if (!IsDark(px) && std::abs(x - cx) < pitch / 4) {
        for (int c = 0; c < 3; ++c) channels[c].push_back(px[c]);
      }
    }
  for (int c = 0; c < 3; ++c) {
    std::vector<int>& v = channels[c];
    if (v.empty()) continue;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    look.body[c] = static_cast<float>(v[v.size() / 2]);
  }
  if (look.markPixels == 0) return look;
  const int mx = static_cast<int>(sx / look.markPixels), my = static_cast<int>(sy / look.markPixels);
  const int half = pitch / 4;
  for (int y = my - half; y < my + half; ++y)
    for (int x = mx - half; x < mx + half; ++x) look.mark.push_back(IsMark(p.At(x, y)));
  return look;
}

// Share of the two symbols' pixels that they have in common (1 for the same shape).
float Overlap(const CarLook& a, const CarLook& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.mark.size() && i < b.mark.size(); ++i) {
    both += a.mark[i] && b.mark[i];
    either += a.mark[i] || b.mark[i];
  }
  return either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

// CIE 1976 colour difference of two sRGB colours (D65).
float DeltaE(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  auto lab = [](const std::array<float, 3>& srgb) {
    float lin[3];
    for (int c = 0; c < 3; ++c) {
      const float v = srgb[c] / 255.0f;
      lin[c] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    }
    const float xyz[3] = {(0.4124f * lin[0] + 0.3576f * lin[1] + 0.1805f * lin[2]) / 0.9505f,
                          0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2],
                          (0.0193f * lin[0] + 0.1192f * lin[1] + 0.9505f * lin[2]) / 1.089f};
    float f[3];
    for (int c = 0; c < 3; ++c)
      f[c] = xyz[c] > 0.008856f ? std::cbrt(xyz[c]) : 7.787f * xyz[c] + 16.0f / 116.0f;
    return std::array<float, 3>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
  };
  const auto p = lab(a), q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Two colours closer than this are taken for one by a player glancing at a moving board.
constexpr float kSameColour = 20;
// Two symbols sharing more than this share of their pixels are taken for one.
constexpr float kSameShape = 0.6f;

TEST(ColourVision, EveryPairOfLevelsStaysApartUnderRedGreenBlindness) {
  TempDir dir;
  // The gate opens while the opponent search's panel still covers the board; it is gone 2.2 s later at most.
  WriteFile(dir / "look.jsonl",
            "{\"until\": \"idle\", \"timeout\": 20}\n{\"wait\": 2.5}\n{\"screenshot\": \"" +
                (dir / "board.png") + "\"}\n{\"dump\": \"" + (dir / "board.json") + "\"}\n");
  const std::string cmd = std::string(CARCHAIN_BINARY) +
                          " --headless --fresh --seed 3 --set TutorialCompleted=1 --set colourMarks=1" +
                          " --size 1080x2340 --script " + (dir / "look.jsonl") + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const json cells = json::parse(ReadFile(dir / "board.json"))["cells"];

  Picture shot;
  int n = 0;
  uint8_t* data = stbi_load((dir / "board.png").c_str(), &shot.w, &shot.h, &n, 4);
  ASSERT_NE(data, nullptr);
  shot.rgba.assign(data, data + static_cast<size_t>(shot.w) * shot.h * 4);
  stbi_image_free(data);

  // One car of each level, and the distance between two neighbouring cells on screen.
  std::map<int, std::pair<int, int>> carOfLevel;
  for (const json& c : cells)
    if (!c["car"].is_null())
      carOfLevel.emplace(c["car"]["carLevel"].get<int>(),
                         std::pair{static_cast<int>(c["screen"][0]), static_cast<int>(c["screen"][1])});
  ASSERT_EQ(carOfLevel.size(), 5u) << "the opening board shows all five levels";
  const int pitch =
      static_cast<int>(std::abs(cells[1]["screen"][0].get<float>() - cells[0]["screen"][0].get<float>()));

  for (ColourVision::Kind kind : ColourVision::kKinds) {
    SCOPED_TRACE(ColourVision::Name(kind));
    Picture seen = shot;
    ColourVision::Simulate(seen.rgba, kind);
    std::map<int, CarLook> looks;
    for (const auto& [level, at] : carOfLevel) {
      looks[level] = Look(seen, at.first, at.second, pitch);
      EXPECT_GT(looks[level].markPixels, pitch * pitch / 50) << "level " << level << " shows a symbol";
    }
    float closest = 1e9f;
    for (const auto& [a, lookA] : looks)
      for (const auto& [b, lookB] : looks) {
        if (a >= b) continue;
        const float colour = DeltaE(lookA.body, lookB.body);
        const float shape = Overlap(lookA, lookB);
        closest = std::min(closest, colour);
        std::printf("%s: levels %d and %d: colours %.1f apart, symbols %.2f shared\n",
                    ColourVision::Name(kind), a, b, colour, shape);
        EXPECT_TRUE(colour >= kSameColour || shape <= kSameShape)
            << "levels " << a << " and " << b << " look alike: colours " << colour << " apart, symbols "
            << shape << " the same";
      }
    // Without the symbols some levels would be one colour: the simulation is doing its work.
    EXPECT_LT(closest, kSameColour) << "two levels' colours collapse into one";
  }
}

}  // namespace
}  // namespace cc
