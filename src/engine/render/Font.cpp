/*
 * Turns a font into a signed-distance atlas and lays out text with it. LoadFromMemory tells the
 * two inputs apart by their first bytes: ReadBaked inflates and checks a saved atlas, while Bake
 * renders and packs the glyphs of a TrueType font. Both must leave the glyphs sorted by codepoint
 * with '?' among them, because Find searches by halves and falls back to '?', and Layout uses its
 * result without a null check. Non-empty pixels_ mark a successful load; info_ tells Kerning
 * whether to ask the font or the saved pairs.
 */
#include "render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/Files.h"
#include "render/FontBaked.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

// The saved atlas is deflated; only stb_image's inflater is used (static, so it stays private to this file).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace cc {

// Keeps the stb_truetype type out of the header. The font info points into ttf_, so those bytes
// must stay unchanged for as long as it is used.
struct FontAtlas::Info {
  stbtt_fontinfo font;
};

namespace {

constexpr int kAtlasWidth = 1024;

// Printable ASCII, Latin-1 and a few symbols the interface may use.
std::vector<uint32_t> BakedCodepoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  // 0xFFFD is what DecodeUtf8 gives for malformed bytes; a font without it shows '?' through Find.
  for (uint32_t c : {0x2022u, 0x2026u, 0x2190u, 0x2192u, 0x2605u, 0x2713u, 0x20ACu, 0xFFFDu})
    cps.push_back(c);
  return cps;
}

// The checksum that closes a zlib stream. Reducing at each byte keeps both sums below 65521, so
// they cannot overflow: the single byte 97 gives a = b = 98, hence 0x00620062.
uint32_t Adler32(const uint8_t* bytes, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + bytes[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// zlib stores its checksum high byte first, unlike the atlas's own little-endian fields.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A bounds-checked cursor over bytes it does not own. at_ stays within the size, so Left cannot
// wrap below zero.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& v) {
    // A failed read moves nothing. The copy avoids unaligned access and takes the bytes in the
    // machine's own order.
    if (Left() < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  template <typename T>
  bool GetAll(std::vector<T>& items, size_t limit) {
    uint32_t n = 0;
    // Dividing what is left by the item size avoids an overflowing product, and the check comes
    // before resize, so a damaged count cannot ask for a huge allocation. Items are copied raw, so
    // T's layout is part of the saved form.
    if (!Get(n) || n > limit || Left() / sizeof(T) < n) return false;
    items.resize(n);
    if (n > 0) std::memcpy(items.data(), bytes_.data() + at_, n * sizeof(T));  // data() may be null
    at_ += n * sizeof(T);
    return true;
  }
  void Skip(size_t n) { at_ += std::min(n, Left()); }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

}  // namespace

// The lead byte gives the length and the top bits, and each following byte adds six more: E2 82 AC
// starts at 2, becomes 130, then 8364, which is U+20AC.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra;
    uint32_t cp;
    if (b < 0x80) {
      extra = 0, cp = b;
    } else if ((b >> 5) == 6) {
      extra = 1, cp = b & 0x1F;
    } else if ((b >> 4) == 14) {
      extra = 2, cp = b & 0x0F;
    } else if ((b >> 3) == 30) {
      extra = 3, cp = b & 0x07;
    } else {
      // A stray continuation byte or an impossible lead byte: it costs one U+FFFD, and decoding
      // resumes at the next byte.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The last byte of the sequence must lie inside the text; a sequence cut off at the end fails
    // here before anything is read.
    bool ok = i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c >> 6) == 2;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is dropped, so what follows is decoded afresh: E2 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() { delete info_; }

bool FontAtlas::Load(const std::string& path, std::string* error) {
  std::string text, problem;
  if (!ReadBoundedFile(path, kMaxFontFileBytes, "a font", text, problem)) {
    if (error) *error = problem;
    return false;
  }
  return LoadFromMemory(std::vector<uint8_t>(text.begin(), text.end()), path, error);
}

bool FontAtlas::LoadFromMemory(std::vector<uint8_t> data, const std::string& name, std::string* error) {
  // Everything goes before the new data is looked at, so after a failed load loaded() is false
  // rather than describing the previous font.
  pixels_.clear();
  glyphs_.clear();
  kerning_.clear();
  ttf_.clear();
  delete info_;
  info_ = nullptr;
  if (data.size() >= sizeof font_baked::kMagic &&
      std::equal(font_baked::kMagic, font_baked::kMagic + sizeof font_baked::kMagic, data.begin()))
    return ReadBaked(data, name, error);
  // The bytes move into the member first, because stbtt_InitFont keeps a pointer to them.
  ttf_ = std::move(data);
  info_ = new Info{};
  // Index 0 takes the first font of a collection. Data shorter than the four-byte tag is refused
  // before stb_truetype reads it.
  int offset = ttf_.size() >= 4 ? stbtt_GetFontOffsetForIndex(ttf_.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&info_->font, ttf_.data(), offset)) {
    if (error) *error = name + ": not a TrueType font";
    delete info_;
    info_ = nullptr;
    return false;
  }
  return Bake(name, error);
}

bool FontAtlas::Bake(const std::string& name, std::string* error) {
  stbtt_fontinfo& font = info_->font;
  scale_ = stbtt_ScaleForPixelHeight(&font, bakeSize_);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  ascent_ = ascent * scale_;
  // descent is negative in font units, so subtracting it adds the part below the baseline.
  lineHeight_ = (ascent - descent + gap) * scale_;

  int padding = static_cast<int>(spread_);
  // Texels hold 128 on the edge and fall to 0 at spread_ pixels outside. With a spread of 8 that
  // is 16 per pixel, so a point 4 pixels outside holds 64.
  float distScale = 128.0f / spread_;
  edgeValue_ = 128.0f / 255.0f;

  struct Bitmap {
    Glyph glyph;
    unsigned char* data;
    int w, h;
  };
  std::vector<Bitmap> bitmaps;
  for (uint32_t cp : BakedCodepoints()) {
    int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
    // Index 0 means the font lacks the codepoint; leaving it out lets Find answer with '?'. The
    // space is kept regardless, for its advance.
    if (index == 0 && cp != ' ') continue;
    Bitmap b{};
    b.glyph.codepoint = cp;
    int advance, lsb;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &lsb);
    b.glyph.advance = advance * scale_;
    int xoff = 0, yoff = 0;
    // A glyph without an outline, such as the space, gets no bitmap and its size stays zero. Its
    // u0 then equals u1, by which Layout knows to draw nothing. For the others the offsets include
    // the padding, so the quad covers the field's margin too.
    b.data = stbtt_GetGlyphSDF(&font, scale_, index, padding, 128, distScale, &b.w, &b.h, &xoff, &yoff);
    b.glyph.x0 = static_cast<float>(xoff);
    b.glyph.y0 = static_cast<float>(yoff);
    b.glyph.x1 = static_cast<float>(xoff + b.w);
    b.glyph.y1 = static_cast<float>(yoff + b.h);
    bitmaps.push_back(b);
  }

  // Shelf packing, tallest first, with a one-texel gap so neighbours never bleed into each other.
  std::vector<size_t> order(bitmaps.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted rather than the bitmaps, so places and bitmaps share the same numbering.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bitmaps[a].h > bitmaps[b].h; });
  struct Place {
    int x, y;
  };
  std::vector<Place> places(bitmaps.size());
  int x = 1, y = 1, shelf = 0;
  for (size_t i : order) {
    const Bitmap& b = bitmaps[i];
    // At x = 1000 a glyph 30 wide would need 1031 of 1024, so a new shelf starts; below a first
    // shelf 60 high it lies at y = 62.
    if (x + b.w + 1 > kAtlasWidth) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    places[i] = {x, y};
    x += b.w + 1;
    shelf = std::max(shelf, b.h);
  }
  int needed = y + shelf + 1;
  width_ = kAtlasWidth;
  // Doubles until the shelves fit: 300 needed rows give 512.
  height_ = 64;
  while (height_ < needed) height_ *= 2;
  // Zero reads as far outside a glyph, so gaps and unused rows draw nothing.
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);

  for (size_t i = 0; i < bitmaps.size(); ++i) {
    Bitmap& b = bitmaps[i];
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.data + row * b.w, b.w, pixels_.begin() + (places[i].y + row) * width_ + places[i].x);
    if (b.data) stbtt_FreeSDF(b.data, nullptr);
    b.glyph.u0 = static_cast<float>(places[i].x) / width_;
    b.glyph.v0 = static_cast<float>(places[i].y) / height_;
    b.glyph.u1 = static_cast<float>(places[i].x + b.w) / width_;
    b.glyph.v1 = static_cast<float>(places[i].y + b.h) / height_;
    glyphs_.push_back(b.glyph);
  }
  std::sort(glyphs_.begin(), glyphs_.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  // Find returns null just when '?' is missing, which would break Layout, so such a font is
  // refused; empty pixels_ make loaded() false.
  if (!Find('?') || Find('?')->codepoint != '?') {
    if (error) *error = name + ": the font has no glyph for '?'";
    pixels_.clear();
    return false;
  }
  return true;
}

// Inflates the body, reads its fields in the order they were written, undoes the texel prediction
// and range-checks the result. Failures fall through to one error exit, which clears the lists and
// the texels.
bool FontAtlas::ReadBaked(const std::vector<uint8_t>& saved, const std::string& name, std::string* error) {
  std::vector<uint8_t> data;
  {
    Reader header(saved);
    header.Skip(sizeof font_baked::kMagic);
    uint32_t size = 0;
    // The size is bounded before it is used as the inflater's first allocation, and more than four
    // bytes must remain, since the last four are the checksum.
    if (header.Get(size) && size > 0 && size <= font_baked::kMaxBody && header.Left() > 4) {
      const auto* deflated = reinterpret_cast<const char*>(saved.data() + saved.size() - header.Left());
      int inflatedSize = 0;
      char* inflated = stbi_zlib_decode_malloc_guesssize_headerflag(deflated, static_cast<int>(header.Left()),
                                                                    static_cast<int>(size), &inflatedSize, 1);
      // The inflater does not check the stream's closing Adler-32, so a cut-off end would pass unseen.
      if (inflated && static_cast<uint32_t>(inflatedSize) == size &&
          Adler32(reinterpret_cast<const uint8_t*>(inflated), size) ==
              BigEndian32(saved.data() + saved.size() - 4))
        data.assign(inflated, inflated + size);
      STBI_FREE(inflated);
    }
  }
  Reader r(data);
  bool ok = !data.empty();
  // Once ok is false the remaining reads are skipped, here and below.
  for (float* v : {&bakeSize_, &spread_, &edgeValue_, &scale_, &ascent_, &lineHeight_}) ok = ok && r.Get(*v);
  int32_t width = 0, height = 0, rows = 0;
  ok = ok && r.Get(width) && r.Get(height) && r.Get(rows);
  // These bounds come before the product of rows and width is taken. rows may be less than height:
  // the texel rows below those stored stay zero.
  ok = ok && width > 0 && height > 0 && width <= 8192 && height <= 8192 && rows >= 0 && rows <= height;
  ok = ok && r.GetAll(glyphs_, 1 << 16) && r.GetAll(kerning_, 1 << 24);
  // The texels must fill the rest of the body exactly; a byte more or less means the fields were
  // misread.
  ok = ok && r.Left() == static_cast<size_t>(rows) * static_cast<size_t>(width);
  if (ok) {
    pixels_.assign(static_cast<size_t>(width) * height, 0);
    std::copy(data.end() - static_cast<std::ptrdiff_t>(r.Left()), data.end(), pixels_.begin());
    // Runs first to last, since each prediction needs neighbours already restored. With left 100,
    // up 90 and corner 80 the prediction is 110, and a stored 250 gives 360, which wraps to 104.
    font_baked::FromResidues(pixels_.data(), static_cast<size_t>(width), static_cast<size_t>(rows));
    width_ = width;
    height_ = height;
  }
  std::string bad = ok ? BadAtlasField() : "";
  // Find comes after the check for bad fields, because its search needs the order that check
  // establishes.
  if (!ok || !bad.empty() || !Find('?') || Find('?')->codepoint != '?') {
    if (error)
      *error = name + ": the saved font atlas is damaged or of another version" +
               (bad.empty() ? "" : " (" + bad + ")");
    pixels_.clear();
    glyphs_.clear();
    kerning_.clear();
    return false;
  }
  return true;
}

// Layout, the batcher and the shader divide by the sizes and scale each glyph's numbers by them: every field
// read must be a finite number in its range, and the lists must be sorted for the searches.
std::string FontAtlas::BadAtlasField() const {
  auto within = [](float v, float low, float high) { return v >= low && v <= high; };  // false for NaN
  const struct {
    const char* name;
    float value;
    bool ok;
  } metrics[] = {
      {"bakeSize", bakeSize_, within(bakeSize_, 1, 1024)},
      {"spread", spread_, within(spread_, 0.5f, 256)},
      {"edgeValue", edgeValue_, within(edgeValue_, 0.01f, 0.99f)},
      {"scale", scale_, within(scale_, 1e-6f, 1e3f)},
      {"ascent", ascent_, within(ascent_, -4096, 4096)},
      {"lineHeight", lineHeight_, within(lineHeight_, 1e-3f, 4096)},
  };
  for (const auto& m : metrics)
    if (!m.ok) return "its " + std::string(m.name) + " is " + std::to_string(m.value);
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const Glyph& g = glyphs_[i];
    // Equal codepoints are refused as well, so each glyph has one entry.
    if (i > 0 && glyphs_[i - 1].codepoint >= g.codepoint) return "its glyphs are not in order";
    for (float v : {g.x0, g.y0, g.x1, g.y1, g.advance})
      if (!within(v, -4096, 4096)) return "glyph " + std::to_string(g.codepoint) + " has a bad size";
    for (float v : {g.u0, g.v0, g.u1, g.v1})
      if (!within(v, 0, 1)) return "glyph " + std::to_string(g.codepoint) + " lies outside the atlas";
  }
  for (size_t i = 0; i < kerning_.size(); ++i) {
    const KerningPair& k = kerning_[i];
    if (i > 0 && std::pair{kerning_[i - 1].left, kerning_[i - 1].right} >= std::pair{k.left, k.right})
      return "its kerning pairs are not in order";
    if (!within(k.advance, -4096, 4096)) return "a kerning pair has a bad advance";
  }
  return "";
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
  if (it != glyphs_.end() && it->codepoint == codepoint) return &*it;
  // Stops the fallback below from calling itself without end when '?' is missing.
  if (codepoint == '?') return nullptr;
  return Find('?');
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
  // No font info means a saved atlas, whose pairs are searched by (left, right); a pair not listed
  // has no kerning. Otherwise the font's own units are scaled to bake pixels.
  if (!info_) {
    auto it = std::lower_bound(kerning_.begin(), kerning_.end(), std::pair{left, right},
                               [](const KerningPair& k, std::pair<uint32_t, uint32_t> p) {
                                 return std::pair{k.left, k.right} < p;
                               });
    return it != kerning_.end() && it->left == left && it->right == right ? it->advance : 0;
  }
  return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right)) *
         scale_;
}

float FontAtlas::MeasureWidth(std::string_view utf8, float pixelSize) const {
  // Going through Layout makes the measured width agree with what is drawn: the widest line,
  // without wrapping.
  return Layout(utf8, pixelSize).width;
}

FontAtlas::TextBlock FontAtlas::Layout(std::string_view utf8, float pixelSize, float align,
                                       float maxWidth) const {
  TextBlock block;
  if (!loaded()) return block;
  float s = pixelSize / bakeSize_;
  std::vector<uint32_t> cps = DecodeUtf8(utf8);

  // Break into lines of codepoints, measuring as we go (bake pixels).
  struct Line {
    std::vector<uint32_t> cps;
    float width = 0;
  };
  // Sums advances and the kerning between neighbours, as the pen does below; the last codepoint
  // has no kerning after it.
  auto measure = [&](const std::vector<uint32_t>& line) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      w += Find(line[i])->advance;
      if (i + 1 < line.size()) w += Kerning(line[i], line[i + 1]);
    }
    return w;
  };
  // One line exists from the start, so empty text still has the height of a line.
  std::vector<Line> lines(1);
  // The limit is brought into bake pixels to match measure: with a bake size of 48, 120 pixels at
  // size 24 become 240.
  float limit = maxWidth > 0 ? maxWidth / s : 0;
  for (uint32_t cp : cps) {
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    Line& line = lines.back();
    line.cps.push_back(cp);
    // A space does not cause a break, so spaces may hang past the limit until they are trimmed
    // below. A word with no space before it stays whole, even if it is too wide.
    if (limit > 0 && cp != ' ' && measure(line.cps) > limit) {
      auto space = std::find(line.cps.rbegin(), line.cps.rend(), uint32_t{' '});
      if (space != line.cps.rend()) {
        // Turns the reverse iterator into an index: in "ab cd" the distance to rend is 3, so the
        // space is at 2, "ab" stays and "cd" moves on.
        size_t at = static_cast<size_t>(line.cps.rend() - space) - 1;
        std::vector<uint32_t> rest(line.cps.begin() + at + 1, line.cps.end());
        line.cps.resize(at);
        // Comes last because growing lines may move its elements and leave the reference `line`
        // dangling.
        lines.push_back({std::move(rest), 0});
      }
    }
  }
  // Trailing spaces are trimmed only when wrapping, so unwrapped text keeps their width. The
  // block's width must be final before any line can be aligned within it.
  for (Line& line : lines) {
    while (!line.cps.empty() && line.cps.back() == ' ' && limit > 0) line.cps.pop_back();
    line.width = measure(line.cps);
    block.width = std::max(block.width, line.width * s);
  }
  block.height = LineHeight(pixelSize) * static_cast<float>(lines.size());

  float baseline = Ascent(pixelSize);
  for (const Line& line : lines) {
    // In a block 200 wide, a line of 120 with align 0.5 starts at 40.
    float pen = (block.width - line.width * s) * align;
    for (size_t i = 0; i < line.cps.size(); ++i) {
      const Glyph* g = Find(line.cps[i]);
      if (g->u1 > g->u0) {
        block.glyphs.push_back({pen + g->x0 * s, baseline + g->y0 * s, pen + g->x1 * s, baseline + g->y1 * s,
                                g->u0, g->v0, g->u1, g->v1});
      }
      pen += g->advance * s;
      if (i + 1 < line.cps.size()) pen += Kerning(line.cps[i], line.cps[i + 1]) * s;
    }
    baseline += LineHeight(pixelSize);
  }
  return block;
}

}  // namespace cc
