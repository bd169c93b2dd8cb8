/*
 * Checks that a font atlas loads, measures and lays out text, survives being saved and reloaded,
 * and refuses bad files with an error that names them. The fixture's tests share one atlas, baked
 * before the first of them and freed after the last, and treat it as read-only. Those about saved
 * atlases write it to a temporary file, reload it as it is, cut short or patched, and look at the
 * result in a second atlas. The plain tests need no baked font: they cover failed loads and the
 * UTF-8 decoder.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "render/Font.h"
#include "render/FontBaked.h"

namespace cc {
namespace {

// Read from the machine itself, so set-up fails where this font is not installed.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One baked atlas for the whole suite: baking takes a noticeable fraction of a second.
class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = new FontAtlas;
    std::string error;
    // The assertion returns early on failure, leaving font_ allocated but not loaded; the loader's
    // message says why.
    ASSERT_TRUE(font_->Load(kFontPath, &error)) << error;
  }
  static void TearDownTestSuite() {
    delete font_;
    // Cleared so that no dangling pointer outlives the suite; a repeated run bakes a fresh atlas.
    font_ = nullptr;
  }
  static FontAtlas* font_;
};
FontAtlas* FontTest::font_ = nullptr;

TEST(FontLoad, AMissingFileIsNamedInTheError) {
  FontAtlas f;
  std::string error;
  EXPECT_FALSE(f.Load("/nonexistent/dir/Font.ttf", &error));
  EXPECT_NE(error.find("/nonexistent/dir/Font.ttf"), std::string::npos) << error;
  EXPECT_FALSE(f.loaded());
  // Laying out text without a font must give an empty block, so callers can do it before or after
  // a failed load.
  EXPECT_TRUE(f.Layout("abc", 20).glyphs.empty());
}

TEST(FontLoad, AFileThatIsNoFontIsRefusedWithItsName) {
  std::string path = ::testing::TempDir() + "not_a_font.ttf";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(path) << "this is plain text, not a TrueType font";
  FontAtlas f;
  std::string error;
  EXPECT_FALSE(f.Load(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
  std::remove(path.c_str());
}

TEST_F(FontTest, TheDistanceFieldIsInsideAtAStrokeAndOutsideAtTheGlyphsBorder) {
  // 'I' is one vertical bar: its middle texel is inside, the padded corner of its box is outside.
  const FontAtlas::Glyph* g = font_->Find('I');
  ASSERT_NE(g, nullptr);
  // Turns atlas coordinates from 0 to 1 into a texel, one byte each, row by row. The clamp matters
  // at 1: with a width of 512, u = 1 would give column 512, one past the last. Dividing by 255
  // puts the value on the same scale as edgeValue.
  auto texel = [&](float u, float v) {
    int x = std::clamp(static_cast<int>(u * font_->width()), 0, font_->width() - 1);
    int y = std::clamp(static_cast<int>(v * font_->height()), 0, font_->height() - 1);
    return font_->pixels()[y * font_->width() + x] / 255.0f;
  };
  EXPECT_GT(texel((g->u0 + g->u1) / 2, (g->v0 + g->v1) / 2), font_->edgeValue() + 0.2f);
  // Half a texel in from the corner is the middle of the box's first texel, so rounding cannot
  // pick the neighbouring glyph's.
  EXPECT_LT(texel(g->u0 + 0.5f / font_->width(), g->v0 + 0.5f / font_->height()), font_->edgeValue() - 0.3f);
}

TEST_F(FontTest, WidthGrowsWithTheTextAndScalesWithThePixelSize) {
  float ii = font_->MeasureWidth("ii", 32), ww = font_->MeasureWidth("WW", 32);
  EXPECT_GT(ww, ii * 1.5f);
  // Width must scale in proportion to size; rounding each advance to whole pixels could break
  // this.
  EXPECT_NEAR(font_->MeasureWidth("Level 1", 64), 2 * font_->MeasureWidth("Level 1", 32), 0.01f);
  EXPECT_GT(font_->MeasureWidth("Level 10", 32), font_->MeasureWidth("Level 1", 32));
  EXPECT_EQ(font_->MeasureWidth("", 32), 0);
}

TEST_F(FontTest, LinesAreAlignedWithinTheBlock) {
  struct Case {
    float align;
    const char* text;
  };
  const Case cases[] = {{0, "Wide line here\nab"}, {0.5f, "Wide line here\nab"}, {1, "Wide line here\nab"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.align);
    FontAtlas::TextBlock b = font_->Layout(k.text, 30, k.align);
    float lh = font_->LineHeight(30);
    EXPECT_NEAR(b.height, 2 * lh, 1e-3f);
    // Glyphs of the second line lie below the first line's baseline.
    float minX = 1e9f, maxX = -1e9f;
    // The comma joins both updates into one statement, so the condition governs the pair.
    for (const auto& g : b.glyphs)
      if (g.y0 > lh * 0.9f) minX = std::min(minX, g.x0), maxX = std::max(maxX, g.x1);
    // If no glyph passed the filter, the bounds still hold their starting values, 1e9 and -1e9,
    // and the test stops here.
    ASSERT_LT(minX, maxX);
    float shortWidth = font_->MeasureWidth("ab", 30);
    // The free space is shared out by align: with a block 200 wide and a line of 40, the line
    // starts at 0, 80 or 160.
    float start = (b.width - shortWidth) * k.align;
    // The glyph quads include the field's padding around the ink, so allow a few pixels.
    EXPECT_NEAR(minX, start, font_->spread() * 30 / font_->bakeSize() + 2);
    // The spread is measured at the bake size, so it is scaled to this text's 30 pixels: a spread
    // of 8 baked at 48 would give 5, plus 2 of slack.
    EXPECT_LE(maxX, start + shortWidth + font_->spread() * 30 / font_->bakeSize() + 2);
  }
}

TEST_F(FontTest, WrappingBreaksBetweenWordsWithinTheWidth) {
  float word = font_->MeasureWidth("cars", 24);
  // Two words never fit in 1.5 words' width, one always does.
  FontAtlas::TextBlock b = font_->Layout("cars cars cars", 24, 0, word * 1.5f);
  EXPECT_NEAR(b.height, 3 * font_->LineHeight(24), 1e-3f);
  // The block is exactly one word wide, so the space at a break must not count towards its line.
  EXPECT_NEAR(b.width, word, 1e-3f);
  // Nothing is dropped but the two spaces the lines broke at.
  EXPECT_EQ(font_->Layout("carscarscars", 24).glyphs.size(), b.glyphs.size());
  // Two words fit in 2.5 words' width.
  EXPECT_NEAR(font_->Layout("cars cars cars", 24, 0, word * 2.5f).height, 2 * font_->LineHeight(24), 1e-3f);
  // A single word wider than the box stays whole.
  EXPECT_NEAR(font_->Layout("Connect", 24, 0, word * 0.5f).height, font_->LineHeight(24), 1e-3f);
}

TEST_F(FontTest, CharactersTheFontLacksShowAsAQuestionMark) {
  const FontAtlas::Glyph* q = font_->Find('?');
  const FontAtlas::Glyph* cjk = font_->Find(0x4E2D);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(cjk, q);
  // These three bytes are U+4E2D in UTF-8, the character looked up above, so the fallback is
  // checked through Layout as well as Find.
  FontAtlas::TextBlock b = font_->Layout("\xE4\xB8\xAD", 20);
  ASSERT_EQ(b.glyphs.size(), 1u);
  EXPECT_EQ(b.glyphs[0].u0, q->u0);
  EXPECT_NE(font_->Find(0xE9)->codepoint, uint32_t{'?'});  // Latin-1 letters are baked
}

TEST_F(FontTest, ASavedAtlasLaysOutTextExactlyAsTheFontItWasBakedFrom) {
  const std::string path = ::testing::TempDir() + "saved.atlas";
  std::string error;
  ASSERT_TRUE(font_->SaveBaked(path, &error)) << error;
  FontAtlas saved;
  ASSERT_TRUE(saved.Load(path, &error)) << error;
  // Removed before the comparisons, because a failed assertion in the loop would return and leave
  // the file behind.
  std::remove(path.c_str());
  EXPECT_EQ(saved.pixels(), font_->pixels());
  EXPECT_EQ(saved.width(), font_->width());
  EXPECT_EQ(saved.height(), font_->height());
  EXPECT_EQ(saved.LineHeight(30), font_->LineHeight(30));
  // Kerned pairs ("AV", "To"), a wrapped block, a fallback glyph and a Latin-1 letter.
  for (const char* text : {"AVATAR To Yo", "cars cars cars\nLevel 12", "\xE4\xB8\xAD?\xC3\xA9"}) {
    SCOPED_TRACE(text);
    // Size 37, centring and a 150-pixel limit bring scaling, alignment and wrapping into the
    // comparison. The results must be equal to the bit, so the saved metrics may not lose
    // precision.
    FontAtlas::TextBlock a = font_->Layout(text, 37, 0.5f, 150), b = saved.Layout(text, 37, 0.5f, 150);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    // Must stop on a mismatch, as the loop below indexes both lists by the first one's size.
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t i = 0; i < a.glyphs.size(); ++i) {
      EXPECT_EQ(a.glyphs[i].x0, b.glyphs[i].x0);
      EXPECT_EQ(a.glyphs[i].u0, b.glyphs[i].u0);
    }
  }
  // Without this, the next check would pass if both atlases had no kerning at all.
  EXPECT_NE(font_->Kerning('A', 'V'), 0);
  EXPECT_EQ(saved.Kerning('A', 'V'), font_->Kerning('A', 'V'));
}

TEST_F(FontTest, ACutOrDamagedAtlasIsRefusedWithItsName) {
  const std::string path = ::testing::TempDir() + "cut.atlas";
  std::string error;
  ASSERT_TRUE(font_->SaveBaked(path, &error)) << error;
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Cuts near the start, in the middle and one byte short of the end; the last shows that even a
  // nearly complete file is refused.
  for (size_t keep : {size_t{12}, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, keep);
    FontAtlas f;
    EXPECT_FALSE(f.Load(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(f.loaded());
  }
  std::remove(path.c_str());
}

// A saved atlas whose body is whole but holds a number the text code divides or scales by is refused, naming
// the field: a zero or NaN scale would otherwise reach every glyph on screen.
TEST_F(FontTest, AnAtlasWithAMetricOutOfRangeIsRefusedNamingIt) {
  const std::string path = ::testing::TempDir() + "metrics.atlas";
  std::string error;
  ASSERT_TRUE(font_->SaveBaked(path, &error)) << error;
  std::string saved;
  {
    std::ifstream in(path, std::ios::binary);
    saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The file is the magic, four bytes with the unpacked size of the body, then the body as a zlib
  // stream. Here sizeof applies to kMagic alone, and 4 is added to the result.
  const size_t header = sizeof font_baked::kMagic + 4;
  uint32_t size = 0;
  std::memcpy(&size, saved.data() + sizeof font_baked::kMagic, 4);
  std::vector<uint8_t> body(size);
  // Goes in as the room in the buffer and comes back as the number of bytes unpacked.
  uLongf bodySize = size;
  ASSERT_EQ(uncompress(body.data(), &bodySize, reinterpret_cast<const Bytef*>(saved.data() + header),
                       saved.size() - header),
            Z_OK);
  // The body starts with bakeSize, spread, edgeValue, scale, ascent and lineHeight, as floats.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    size_t field;
    float value;
    const char* named;
  } cases[] = {
      {3, 0, "scale"},    {3, nan, "scale"},   {0, 0, "bakeSize"},   {0, -48, "bakeSize"},
      {1, inf, "spread"}, {2, 0, "edgeValue"}, {5, 0, "lineHeight"}, {4, nan, "ascent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.named) + " = " + std::to_string(c.value));
    std::vector<uint8_t> patched = body;
    // Each float takes four bytes, so lineHeight, field 5, starts at byte 20. The body keeps its
    // length, which is why the saved header can be reused unchanged.
    std::memcpy(patched.data() + 4 * c.field, &c.value, 4);
    // An upper bound for the buffer; compress2 replaces it with the real length, and the string is
    // then trimmed to that, leaving no stray bytes after the stream.
    uLongf packedSize = compressBound(patched.size());
    std::string packed(header + packedSize, '\0');
    std::memcpy(packed.data(), saved.data(), header);
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data() + header), &packedSize, patched.data(),
                        patched.size(), 6),
              Z_OK);
    packed.resize(header + packedSize);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << packed;
    FontAtlas f;
    EXPECT_FALSE(f.Load(path, &error));
    EXPECT_NE(error.find(path + ": the saved font atlas is damaged"), std::string::npos) << error;
    // Naming the field shows that the file was unpacked and refused for this value, not for a
    // broken stream.
    EXPECT_NE(error.find("its " + std::string(c.named) + " is"), std::string::npos) << error;
    EXPECT_FALSE(f.loaded());
  }
  std::remove(path.c_str());
}

TEST(Utf8, DecodesValidAndReplacesBrokenSequences) {
  struct Case {
    const char* text;
    std::vector<uint32_t> cps;
  };
  // A broken sequence costs one U+FFFD for its first byte, and decoding resumes at the next: E2 82
  // gives two, while the A after a lone C3 is kept. The split literals stop the hex escape from
  // taking in the letter after it, as both a and A are hex digits.
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xFF"
       "a",
       {0xFFFD, 'a'}},
      {"\xE2\x82", {0xFFFD, 0xFFFD}},
      {"\xC3"
       "A",
       {0xFFFD, 'A'}},
  };
  for (const Case& k : cases) EXPECT_EQ(DecodeUtf8(k.text), k.cps) << k.text;
}

}  // namespace
}  // namespace cc
