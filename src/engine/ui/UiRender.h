// UiRender: hands the interface draw list to the renderer as its interface layer.
#pragma once

#include "render/RenderFrame.h"
#include "ui/UiDrawList.h"

namespace cc {

class FontAtlas;
class ImageRegistry;
struct ShapeArt;

// Appends one renderer element per item, in order. A sprite naming an image in `images` draws that image, a
// primitive's name or a name the game's `art` knows (default ShapeArt::Shared(); see SpriteShape) draws that
// shape; a name that is neither an image nor a shape draws a rectangle and is reported once in the log.
// `font` (optional) measures texts so that upper and lower alignments sit at the top and bottom of their box;
// without it every text is centred vertically. Horizontal and vertical fills of unturned images become
// clip rectangles; radial fills draw whole.
void AppendUiDrawList(const UiDrawList& list, UiLayer& layer, const FontAtlas* font = nullptr,
                      const ImageRegistry* images = nullptr, const ShapeArt* art = nullptr);

}  // namespace cc
