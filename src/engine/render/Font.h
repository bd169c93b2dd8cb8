// Font: a TrueType font baked into a signed-distance atlas, and the text layout that uses it.
//
// Glyphs are baked once at a fixed size as distance fields, so one atlas draws crisp text at any size and
// gives outlines for free. Layout and measuring need no graphics context (the headless runner measures
// labels too); the renderer uploads `pixels()` as a one-channel texture.
//
// Baking takes a noticeable fraction of a second, so the build bakes the atlas once (tools/FontBake.cpp)
// and saves it with `SaveBaked`; `Load` reads either a saved atlas or a TrueType file, told by its first
// bytes. A saved atlas carries the kerning of every pair of its glyphs and needs no font file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"

namespace cc {

class FontAtlas {
 public:
  struct Glyph {
    uint32_t codepoint = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates (v down)
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, bake pixels, y down
    float advance = 0;                     // bake pixels
  };
  // One glyph placed by Layout: its quad in pixels (y down) and its atlas coordinates.
  struct PlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
  };
  struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    float width = 0, height = 0;  // extent of the laid-out lines
  };

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads a saved atlas, or reads and bakes a TrueType font; on failure returns false and names the file
  // and the problem in `error`.
  bool Load(const std::string& path, std::string* error);
  bool LoadFromMemory(std::vector<uint8_t> data, const std::string& name, std::string* error);
  // Writes the loaded atlas in the form `Load` reads back (desktop builds only: FontSave_desktop.cpp).
  bool SaveBaked(const std::string& path, std::string* error) const;
  bool loaded() const { return !pixels_.empty(); }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // one byte per texel, rows from the top

  // Size the glyphs were baked at, and the distance (in bake pixels) the field covers beyond each edge.
  float bakeSize() const { return bakeSize_; }
  float spread() const { return spread_; }
  // Texel value of the glyph edge (0..1); the field rises by edgeValue / spread per bake pixel inwards.
  float edgeValue() const { return edgeValue_; }

  // Glyph of a codepoint, or of '?' when the font has none; null only before loading.
  const Glyph* Find(uint32_t codepoint) const;
  float Kerning(uint32_t left, uint32_t right) const;  // bake pixels
  float LineHeight(float pixelSize) const { return lineHeight_ * pixelSize / bakeSize_; }
  float Ascent(float pixelSize) const { return ascent_ * pixelSize / bakeSize_; }

  float MeasureWidth(std::string_view utf8, float pixelSize) const;
  // Lays out UTF-8 text at `pixelSize`: one line per '\n', and when maxWidth > 0 words move to the next line
  // rather than pass it. Lines are aligned within the block (align: 0 left, 0.5 centre, 1 right); the first
  // baseline sits at the ascent, so the block's top is y = 0.
  TextBlock Layout(std::string_view utf8, float pixelSize, float align = 0, float maxWidth = 0) const;

 private:
  bool Bake(const std::string& name, std::string* error);
  bool ReadBaked(const std::vector<uint8_t>& saved, const std::string& name, std::string* error);

  struct KerningPair {
    uint32_t left, right;
    float advance;  // bake pixels
  };

  // The first field of a saved atlas just read that is out of its range, or empty.
  std::string BadAtlasField() const;

  std::vector<uint8_t> ttf_;
  struct Info;
  Info* info_ = nullptr;
  std::vector<Glyph> glyphs_;         // sorted by codepoint
  std::vector<KerningPair> kerning_;  // of a saved atlas (no font file): sorted by (left, right)
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float bakeSize_ = 48, spread_ = 8, edgeValue_ = 0.5f;
  float scale_ = 1, ascent_ = 0, lineHeight_ = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace cc
