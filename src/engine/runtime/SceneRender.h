// SceneRender: turns the current world's renderer models (camera, mesh, sprite and line renderers,
// particle systems, canvases) into a RenderFrame for the GL backend. Pure CPU work, no GL, so it runs and
// is measured headless too.
#pragma once

#include "render/RenderFrame.h"

namespace cc {

class World;
class FontAtlas;

// Fills frame (cleared first) from every active object of the world, for a screen of width x height pixels.
// The font, when given, places texts aligned to the top or bottom of their boxes.
void BuildRenderFrame(World& world, int width, int height, RenderFrame& frame,
                      const FontAtlas* font = nullptr);

}  // namespace cc
