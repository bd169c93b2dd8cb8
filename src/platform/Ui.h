// The interface layer in one include: canvases, rectangles, graphics, buttons, the event system, the draw
// list and the conversions.
#pragma once

#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiDraw.h"
#include "platform/UiDrawList.h"
#include "platform/UiEventSystem.h"
#include "platform/UiGraphic.h"
#include "platform/UiMath.h"
#include "platform/UiRectTransform.h"
