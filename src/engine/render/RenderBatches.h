// RenderBatches: turns a RenderFrame into instance arrays and the list of instanced draws that show it.
//
// This is the whole of the renderer's CPU work and needs no graphics context, so tests check batching and
// ordering directly. Meshes are grouped by (mesh, culling) and drawn instanced: opaque ones sorted by that
// key, transparent ones far to near with neighbours of the same key merged. Every flat thing (floor
// sprites, shadows, lines, particles, overlays, interface shapes and glyphs) is a quad instance; a new draw
// starts where the pass or the bound image changes. A draw of rounded rectangles alone (the sky, the board
// and its cells, which cover most of the screen; soft glows may join them) uses a program without the other
// shapes' code; for that a
// rectangle covering a twentieth of the screen or more also breaks a run of other shapes.
//
// With `hideCovered`, what an opaque layer drawn later covers is not shaded at all: the fully opaque inside
// of every plain rectangle of the floor and the interface becomes a cover (its shape shrunk by its rounding,
// edge and outline), the renderer writes the covers into the depth buffer before the layers under them, and
// every quad is drawn at a depth by its place in the list (QuadDepth), so a fragment with a cover of a later
// quad over it fails the depth test. The opaque meshes are drawn before the floor for the same reason.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/Font.h"
#include "render/Meshes.h"
#include "render/RenderFrame.h"

namespace cc {

struct MeshInstanceData {
  float model[16];
  float color[4];
  float colorDim[4];
  float emission[4];
  float extra[4];  // gloss, unlit (0 or 1), unused, unused
};

// Kinds of quad instance, read by the quad shader.
enum class QuadKind : uint8_t { Shape = 0, Glyph = 1, Image = 2 };

// One quad: corners at center +- axisU +- axisV. Local coordinates in the shader run over
// [-|axisU|, |axisU|] x [-|axisV|, |axisV|], with +v towards the top of the screen.
struct QuadInstanceData {
  float center[4];  // xyz, kind
  float axisU[4];   // xyz, corner radius
  float axisV[4];   // xyz, outline width
  float
      params[4];   // Shape: shape, thickness, softness, additive; Glyph: px per field unit, edge, softness, 0
  float uv[4];     // u0, v0, u1, v1 (images and glyphs; v0 is the top row)
  float color[4];  // straight alpha
  float color2[4];   // icon detail / bottom of a gradient / end colour of a line
  float outline[4];  // outline colour
  float clip[4];     // x, y, width, height in screen pixels (top-left origin); width 0 = none
};

enum class QuadPass : uint8_t {
  Background,  // screen pixels, before everything
  Floor,       // world, under the meshes: floor sprites, then shadows
  Effects,     // world, over the meshes: lines, particles, overlay sprites
  Ui,          // screen pixels, last
};

struct MeshBatch {
  MeshId mesh = 0;
  CullMode cull = CullMode::Back;
  bool transparent = false;
  uint32_t first = 0, count = 0;  // range of meshInstances
};

// Depths, in the depth buffer's 0..1, when covers are used: the background's and the floor's quads from the
// far end down in list order, the interface's from the top of a thin range at the near end down, and the
// world's effects (over every mesh, under the interface) at that top. The meshes keep their own depths,
// which must lie between (else the frame is drawn without covers).
inline constexpr float kQuadDepthStep = 1.0f / (1 << 20);
inline constexpr float kFlatDepthRange = 1.0f / 256;
inline constexpr uint32_t kMaxDepthOrderedQuads = 4000;  // of each range: fewer than fit
// The depth of the cover of the quad at `place` in its range (for the background and the floor, its index in
// quadInstances; for the interface, its index after the first interface quad). The quad itself is drawn half
// a step nearer, so that its own cover and those of quads before it pass and any later one hides it.
inline float QuadDepth(QuadPass pass, uint32_t place) {
  if (pass == QuadPass::Effects) return kFlatDepthRange - 0.5f * kQuadDepthStep;
  const float start = pass == QuadPass::Ui ? kFlatDepthRange : 1.0f;
  return start - static_cast<float>(place + 1) * kQuadDepthStep;
}

struct QuadBatch {
  QuadPass pass = QuadPass::Ui;
  ImageId image = 0;
  bool rectsOnly = false;  // every quad a Rect or a Glow: drawn with the rectangle variant of the quad shader
  float rectArea = 0;      // while rectsOnly: the screen pixels its rectangles cover, about
  uint32_t first = 0, count = 0;  // range of quadInstances
};

class FrameBatches {
 public:
  // Rectangles get the rectangle program wherever they cover a 250th of the screen together, and the blob
  // shadows get draws of their own with it. False: batched as frames were before (shadows in the sprites'
  // draw, rectangles apart only from a twentieth of the screen), for comparisons.
  bool lighterBatching = true;
  // Covers of opaque rectangles (see the top of this file).
  bool hideCovered = true;
  // Where the meshes' bounds come from, for regions (below); without, a region keeps every mesh.
  const MeshRegistry* meshes = nullptr;

  // `font` may be null (text is then skipped). Viewport size in pixels. With a region (screen pixels from the
  // top-left corner) only what reaches into it is batched, for drawing that part of the screen alone.
  void Build(const RenderFrame& frame, const FontAtlas* font, int viewportWidth, int viewportHeight,
             const UiRect* region = nullptr);

  // Where the picture batched here may differ from the one batched in `before`: a few screen rectangles
  // (pixels from the top-left corner, whole pixels) covering every quad and mesh that changed, before and
  // after. Nothing when they are the same; nullopt when they may differ anywhere (another camera, light or
  // size, things added, removed or reordered).
  std::optional<std::vector<UiRect>> ChangedRegions(const FrameBatches& before) const;

  std::vector<MeshInstanceData> meshInstances;
  std::vector<MeshBatch> meshBatches;  // opaque first, then transparent
  std::vector<QuadInstanceData> quadInstances;
  std::vector<QuadBatch> quadBatches;  // in pass order
  // Covers: a quad's centre and shrunk axes, its depth in center[3]; the floor's first (world units), then
  // the interface's (screen pixels). Empty unless depthOrdered.
  std::vector<QuadInstanceData> covers;
  uint32_t floorCovers = 0;
  uint32_t uiFirst = 0;  // index in quadInstances of the first interface quad
  // hideCovered, few enough quads and every mesh's depth between the quads' ranges: draw by QuadDepth.
  bool depthOrdered = false;

  size_t DrawCalls() const {
    return meshBatches.size() + quadBatches.size() + (floorCovers > 0) + (covers.size() > floorCovers);
  }

 private:
  void BuildMeshes(const RenderFrame& frame);
  void AddQuad(QuadPass pass, ImageId image, const QuadInstanceData& q);
  void AddSprite(QuadPass pass, const SpriteDraw& s, Vector3 camRight, Vector3 camUp);
  void AddUiElement(const UiElement& e, const FontAtlas* font);
  void AddCover(QuadPass pass, const QuadInstanceData& q);
  struct Box {
    float x0, y0, x1, y1;
  };
  // Screen bounds of what a quad or mesh instance can touch, in pixels from the top-left corner.
  Box QuadBox(const QuadInstanceData& q, bool world) const;
  std::optional<Box> MeshBox(MeshId mesh, const MeshInstanceData& m) const;
  struct Sphere {
    Vector3 center;
    float radius;
  };
  std::optional<Sphere> MeshSphere(MeshId mesh, const MeshInstanceData& m) const;  // in the world
  Vector2 ToPixels(Vector3 world) const;
  bool MeshBetweenQuads(MeshId mesh, const MeshInstanceData& m) const;
  enum class Clipping : uint8_t { Inside, Across, Outside };
  Clipping Clipped(const QuadInstanceData& q) const;  // a world quad by the near and far planes

  std::vector<uint64_t> sortKeys_;
  float pixelsPerUnit_ = 1;  // screen pixels per world unit (orthographic camera)
  Vector3 camRight_, camUp_;
  RenderCamera camera_;
  Vector3 light_;
  int width_ = 0, height_ = 0;
  std::optional<Box> region_;
  bool meshesBetween_ = true;  // every mesh instance's depth lies between the quads' ranges
  bool withinView_ = true;     // no world quad reaches across the near or the far plane
  float bigArea_ = 0;          // a 250th of the screen (a twentieth without lighterBatching), in pixels
  bool shadowsStart_ = false;  // the next quad is the first shadow: it starts a batch
};

}  // namespace cc
