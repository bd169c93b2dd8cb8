// RenderBatches: turns a RenderFrame into instance arrays and the list of instanced draws that show it.
//
// This is the whole of the renderer's CPU work and needs no graphics context, so tests check batching and
// ordering directly. Meshes are grouped by (mesh, culling) and drawn instanced: opaque ones sorted by that
// key, transparent ones far to near with neighbours of the same key merged. Every flat thing (floor
// sprites, shadows, lines, particles, overlays, interface shapes and glyphs) is a quad instance; a new draw
// starts where the pass or the bound image changes. A draw of rounded rectangles alone (the sky, the board
// and its cells, which cover most of the screen) uses a program without the other shapes' code; for that a
// rectangle covering a twentieth of the screen or more also breaks a run of other shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "render/Font.h"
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

struct QuadBatch {
  QuadPass pass = QuadPass::Ui;
  ImageId image = 0;
  bool rectsOnly = false;  // every quad is a Rect shape: drawn with the rectangle variant of the quad shader
  float rectArea = 0;      // while rectsOnly: the screen pixels its rectangles cover, about
  uint32_t first = 0, count = 0;  // range of quadInstances
};

class FrameBatches {
 public:
  // The blob shadows get draws of their own, with the rectangle program (false: they join the draw of the
  // sprites before them, as frames were batched before; for comparisons).
  bool shadowsApart = true;

  // `font` may be null (text is then skipped). Viewport size in pixels.
  void Build(const RenderFrame& frame, const FontAtlas* font, int viewportWidth, int viewportHeight);

  std::vector<MeshInstanceData> meshInstances;
  std::vector<MeshBatch> meshBatches;  // opaque first, then transparent
  std::vector<QuadInstanceData> quadInstances;
  std::vector<QuadBatch> quadBatches;  // in pass order

  size_t DrawCalls() const { return meshBatches.size() + quadBatches.size(); }

 private:
  void BuildMeshes(const RenderFrame& frame);
  void AddQuad(QuadPass pass, ImageId image, const QuadInstanceData& q);
  void AddSprite(QuadPass pass, const SpriteDraw& s, Vector3 camRight, Vector3 camUp);
  void AddUiElement(const UiElement& e, const FontAtlas* font);

  std::vector<uint64_t> sortKeys_;
  float pixelsPerUnit_ = 1;    // screen pixels per world unit (orthographic camera)
  float bigArea_ = 0;          // a twentieth of the screen, in pixels
  bool shadowsStart_ = false;  // the next quad is the first shadow: it starts a batch
};

}  // namespace cc
