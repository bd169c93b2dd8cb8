// OffscreenContext: a GLES3 context with no window or display (EGL's surfaceless platform) and a
// framebuffer of a given size to draw into, for screenshots of headless runs, tests and benchmarks.
// Desktop only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cc {

class OffscreenContext {
 public:
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Creates the context, makes it current and binds a width x height framebuffer (multisampled when
  // samples > 1). On failure returns false with the reason in `error`.
  bool Create(int width, int height, int samples, std::string* error);
  void Destroy();
  bool valid() const;
  int width() const;
  int height() const;

  // Makes the context current and binds its framebuffer as the draw target.
  void MakeCurrent();
  // Waits for drawing to finish and returns the framebuffer as opaque RGBA, top row first.
  std::vector<uint8_t> ReadPixels();
  // ReadPixels written as a PNG file.
  bool WritePng(const std::string& path, std::string* error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA pixels (top row first) as a PNG; on failure names the file in `error`.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error);

}  // namespace cc
