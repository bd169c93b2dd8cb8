// UiRender: hands the interface draw list to the renderer as its interface layer.
#pragma once

#include <string_view>

#include "render/RenderFrame.h"
#include "ui/UiDrawList.h"

namespace cc {

class FontAtlas;
class ImageRegistry;

// The renderer's shape for an image's sprite name, without regard to case: "" and "rounded" are the
// rectangle, then "circle", "ring" and the icon names ("star", "coin", "soundOn", "faceHappy", ...).
// False for any other name.
bool ShapeFromName(std::string_view name, Shape& shape);

// Appends one renderer element per item, in order. A sprite naming an image in `images` draws that image;
// "avatar_N" and "flag_N" draw that avatar or flag (ShapeVariantFromName); a name that is neither an
// image nor a shape draws a rectangle and is reported once in the log. `font`
// (optional) measures texts so that upper and lower alignments sit at the top and bottom of their box;
// without it every text is centred vertically. Horizontal and vertical fills of unturned images become
// clip rectangles; radial fills draw whole.
void AppendUiDrawList(const UiDrawList& list, UiLayer& layer, const FontAtlas* font = nullptr,
                      const ImageRegistry* images = nullptr);

}  // namespace cc
