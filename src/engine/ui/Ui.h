// The interface layer in one include: canvases, rectangles, graphics, buttons, the event system, the draw
// list and the conversions.
#pragma once

#include "ui/UiButton.h"
#include "ui/UiCanvas.h"
#include "ui/UiDraw.h"
#include "ui/UiDrawList.h"
#include "ui/UiEventSystem.h"
#include "ui/UiGraphic.h"
#include "ui/UiMath.h"
#include "ui/UiRectTransform.h"
