// Writing a saved atlas (tools/FontBake.cpp at build time, and the tests): deflated with zlib at its best.
#include <zlib.h>

#include <cstdio>

#include "render/Font.h"
#include "render/FontBaked.h"

namespace cc {

namespace {

// Appends the raw bytes of values, and PutAll puts a 32-bit count first, as Reader::GetAll
// expects. The memory layout of Glyph and KerningPair is therefore part of the saved form.
class Writer {
 public:
  template <typename T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
  }
  template <typename T>
  void PutAll(const std::vector<T>& items) {
    Put(static_cast<uint32_t>(items.size()));
    const auto* p = reinterpret_cast<const uint8_t*>(items.data());
    bytes.insert(bytes.end(), p, p + items.size() * sizeof(T));
  }
  std::vector<uint8_t> bytes;
};

}  // namespace

bool FontAtlas::SaveBaked(const std::string& path, std::string* error) const {
  if (!loaded()) {
    if (error) *error = path + ": no atlas is loaded to save";
    return false;
  }
  std::vector<KerningPair> kerning = kerning_;
  // With a font open, every pair is asked for its kerning. glyphs_ is sorted, so the nested loops
  // produce the (left, right) order that Kerning searches by.
  if (info_) {
    kerning.clear();
    for (const Glyph& a : glyphs_)
      for (const Glyph& b : glyphs_)
        if (float k = Kerning(a.codepoint, b.codepoint); k != 0)
          kerning.push_back({a.codepoint, b.codepoint, k});
  }
  // Rows below the last glyph are empty: only the rows in use are written.
  size_t used = pixels_.size();
  while (used > 0 && pixels_[used - 1] == 0) --used;
  // Rounds up to whole rows: 2049 used texels at width 1024 give 3 rows.
  const int rows = static_cast<int>((used + width_ - 1) / width_);
  Writer body;
  for (float v : {bakeSize_, spread_, edgeValue_, scale_, ascent_, lineHeight_}) body.Put(v);
  for (int v : {width_, height_, rows}) body.Put(static_cast<int32_t>(v));
  body.PutAll(glyphs_);
  body.PutAll(kerning);
  const size_t texels = static_cast<size_t>(rows) * width_;
  body.bytes.insert(body.bytes.end(), pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(texels));
  // Works on the copy inside the body, so the loaded atlas stays as it is.
  font_baked::ToResidues(body.bytes.data() + body.bytes.size() - texels, width_, rows);

  Writer out;
  out.bytes.assign(font_baked::kMagic, font_baked::kMagic + sizeof font_baked::kMagic);
  out.Put(static_cast<uint32_t>(body.bytes.size()));
  const size_t header = out.bytes.size();
  // The buffer starts at the worst-case size; compress2 then sets `deflated` to the real length,
  // and the second resize cuts off the rest.
  uLongf deflated = compressBound(body.bytes.size());
  out.bytes.resize(header + deflated);
  const bool packed = compress2(out.bytes.data() + header, &deflated, body.bytes.data(), body.bytes.size(),
                                Z_BEST_COMPRESSION) == Z_OK;
  out.bytes.resize(header + deflated);
  std::FILE* f = packed ? std::fopen(path.c_str(), "wb") : nullptr;
  const bool written = f && std::fwrite(out.bytes.data(), 1, out.bytes.size(), f) == out.bytes.size();
  // fclose comes first in the test so that the file is closed even after a short write. Its result
  // counts too, since buffered bytes may fail only then.
  if ((f && std::fclose(f) != 0) || !written) {
    if (error) *error = path + ": cannot write the atlas";
    return false;
  }
  return true;
}

}  // namespace cc
