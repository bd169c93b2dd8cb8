// SceneRender: turns the current world's renderer models (camera, mesh, sprite and line renderers,
// particle systems, canvases) into a RenderFrame for the GL backend. Pure CPU work, no GL, so it runs and
// is measured headless too.
#pragma once

#include <cstdint>

#include "render/RenderFrame.h"

namespace cc {

class World;
class FontAtlas;

// How much of the meshes' shape a frame draws. Reduced, for a camera that shows a world unit in fewer than
// kReducedDetailPixels pixels (the board on any phone or tablet): rounded boxes round each edge in one
// step fewer (small roundings not at all), cylinders have 10 sides instead of 24, and `fineDetail` parts are
// left out. At that size the difference is a few pixels along edges; the triangles are less than half.
enum class MeshDetail : uint8_t { BySize, Full };
inline constexpr float kReducedDetailPixels = 48;

// Fills frame (cleared first) from every active object of the world, for a screen of width x height pixels.
// The font, when given, places texts aligned to the top or bottom of their boxes.
void BuildRenderFrame(World& world, int width, int height, RenderFrame& frame,
                      const FontAtlas* font = nullptr, MeshDetail detail = MeshDetail::BySize);

}  // namespace cc
