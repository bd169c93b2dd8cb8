// The saved font atlas reader on any bytes: it loads or refuses naming the file, and a loaded atlas lays out
// text into finite quads. With an even first byte the rest is taken as the atlas's body and packed as the
// baker packs it (so the fields themselves are fuzzed, past the checksum); with an odd one it is taken as the
// packed file after its magic (so the inflater is too). TrueType files are not fuzzed: the game reads only
// the font it ships, and stb_truetype does not defend against hostile fonts.
#include <zlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/Font.h"
#include "render/FontBaked.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> file(cc::font_baked::kMagic, cc::font_baked::kMagic + sizeof cc::font_baked::kMagic);
  if (data[0] % 2 == 0) {
    const uint32_t bodySize = static_cast<uint32_t>(size - 1);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(bodySize >> (8 * i)));
    uLongf packed = compressBound(bodySize);
    file.resize(file.size() + packed);
    if (compress2(file.data() + 12, &packed, data + 1, bodySize, 1) != Z_OK) return 0;
    file.resize(12 + packed);
  } else {
    file.insert(file.end(), data + 1, data + size);
  }
  cc::FontAtlas atlas;
  std::string error;
  if (!atlas.LoadFromMemory(std::move(file), "fuzz.atlas", &error)) {
    if (error.rfind("fuzz.atlas: ", 0) != 0) __builtin_trap();
    return 0;
  }
  const cc::FontAtlas::TextBlock block =
      atlas.Layout("Level 12\nAVATAR To \xC3\xA9?\xE4\xB8\xAD", 37, 0.5f, 150);
  for (const auto& g : block.glyphs)
    for (float v : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1})
      if (!std::isfinite(v)) __builtin_trap();
  if (!std::isfinite(block.width) || !std::isfinite(block.height) || !std::isfinite(atlas.LineHeight(30)))
    __builtin_trap();
  return 0;
}
