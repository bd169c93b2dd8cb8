// Renderer: draws a RenderFrame with OpenGL ES 3 (desktop) or WebGL2 (web) into the current framebuffer.
//
// Needs a current GL context for Init, Draw and Shutdown; the window or the offscreen context provides it.
// Meshes and images come from their registries and are uploaded the first time a frame uses them.
#pragma once

#include <memory>
#include <string>

#include "render/Font.h"
#include "render/Meshes.h"
#include "render/RenderFrame.h"

namespace cc {

struct ShapeArt;

struct RendererOptions {
  std::string fontPath;                   // TrueType font baked into the text atlas
  const MeshRegistry* meshes = nullptr;   // default: MeshRegistry::Shared()
  const ImageRegistry* images = nullptr;  // default: ImageRegistry::Shared()
  const ShapeArt* art = nullptr;          // the game's own shapes; default: ShapeArt::Shared()
  bool lighterBatching = true;            // FrameBatches::lighterBatching
  bool hideCovered = true;                // FrameBatches::hideCovered: what opaque layers cover is not shaded
};

struct RenderStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int quadInstances = 0;
  int triangles = 0;
  int regions = 0;  // retained: the parts of the screen drawn again, each apart (0: the whole screen)
};

// Look constants of the toon shading, tunable per game.
struct ToonSettings {
  float stepStart = -0.1f;  // light/normal cosine where the shade colour starts giving way
  float stepEnd = 0.12f;    // ... and where the main colour is reached
  float rim = 0.16f;        // strength of the rim brightening
  float floorDarkening = 0.12f;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts compiling the shaders and returns without waiting for them, so that work the caller does before
  // Init (the page builds the game meanwhile) overlaps the driver's. Init, with the same options, finishes
  // them; without Prepare it does both.
  void Prepare(const RendererOptions& options);
  // Compiles the shaders and loads and uploads the font. On failure returns false with a message naming what
  // failed (the font file, a shader).
  bool Init(const RendererOptions& options, std::string* error);
  void Shutdown();
  bool initialized() const;

  // Framebuffer size in pixels.
  void Resize(int width, int height);
  int width() const;
  int height() const;

  void Draw(const RenderFrame& frame);
  const RenderStats& stats() const;

  // Retained, each Draw shades only the parts of the screen where the frame differs from the one drawn before
  // (FrameBatches::ChangedRegions), over the picture left in the framebuffer: for a framebuffer that keeps
  // its picture from one Draw to the next (a preserved swap) and that nothing else draws into, without
  // multisampling, where every pixel costs (a software-drawn window). A resize draws everything.
  void SetRetained(bool on);

  // Overdraw, for measuring: with counting on, Draw also counts in the stencil buffer every fragment that is
  // drawn into each pixel (the target needs a stencil, as the offscreen context's has), and
  // FragmentsPerPixel reads back the mean over the screen (a pixel counts at most kMaxOverdrawCount). Reading
  // draws over the picture and works on targets without multisampling only.
  void SetOverdrawCounting(bool on);
  double FragmentsPerPixel();
  static constexpr int kMaxOverdrawCount = 32;

  ToonSettings& toon();
  const FontAtlas& font() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cc
