// Extraction of the interface's draw list for the renderer.
#pragma once

#include "ui/UiDrawList.h"

namespace cc {

// Lays out the active canvases of the current world and lists what they draw, in draw order (see
// UiDrawList.h). Elements that would draw nothing (fully transparent, empty text) are left out.
UiDrawList BuildUiDrawList();
void BuildUiDrawList(UiDrawList& out);  // reuses out's storage

}  // namespace cc
