/*
 * Derives the camera's size and place, and the canvases' scaling, from the current screen size.
 * ObjectGapAdjuster sets the orthographic size; VerticalFraming then reads it to turn canvas
 * reserves into a world offset, so it has to run afterwards. Both VerticalFraming and the canvases
 * rely on the same scale rule: ScaleFor computes it, and Apply produces it on a canvas by
 * switching its match between width and height.
 */
#include "fx/ObjectGapAdjuster.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "base/Input.h"
#include "core/World.h"
#include "ui/UiCanvas.h"

namespace cc {

float ObjectGapAdjuster::OrthoSizeFor(float x, float width, float height, float desiredGap, float minSize,
                                      float maxSize) {
  assert(desiredGap != 0 && height > 0);
  const float aspect = width / height;
  // The half-width is size * aspect, and |x| should be desiredGap of it. For x = 0.5 on 1080 x
  // 1920 with a gap of 0.1: 0.5 / 0.5625 / 0.1 = 8.9.
  float size = std::fabs(x) / aspect / desiredGap;
  if (size < minSize)
    size = minSize;
  else if (size > maxSize)
    size = maxSize;
  return size;
}

void ObjectGapAdjuster::UpdateCameraOrthoSize() {
  if (!mainCamera || !targetObject) return;
  mainCamera->orthographicSize =
      OrthoSizeFor(targetObject->position().x, static_cast<float>(Screen::width()),
                   static_cast<float>(Screen::height()), desiredGap, minOrthoSize, maxOrthoSize);
}

void VerticalFraming::Place() {
  // A screen without area would lead to divisions by zero below; the camera then stays where it
  // is.
  if (!mainCamera || Screen::width() <= 0 || Screen::height() <= 0) return;
  const float h = static_cast<float>(Screen::height());
  const float scale =
      MatchNarrowerSide::ScaleFor(referenceResolution, static_cast<float>(Screen::width()), h);
  const float canvasHeight = h / scale;
  // The orthographic size is half the view's height: 1920 canvas units at size 8 give 1920 / 16 =
  // 120 units per world unit.
  const float unitsPerWorld = canvasHeight / (2 * mainCamera->orthographicSize);
  // The reserves are measured from the safe area's edges: a notch pushes the HUD, and so the band, down.
  const Screen::Insets in = Screen::safeInsets();
  const float top = topReserve + in.top / scale, bottom = bottomReserve + in.bottom / scale;
  // Where the band's middle is, above the screen's centre, in world units.
  const float lift = (bottom - top) * 0.5f / unitsPerWorld;
  GameObject* cam = mainCamera->gameObject();
  // The camera moves against the lift. Reserves of 400 above and 200 below at 120 units give a
  // lift of -0.83, so the camera rises and the point appears lower.
  cam->SetPosition(framedPoint - cam->forward() * distance - cam->up() * lift);
}

float MatchNarrowerSide::ScaleFor(Vector2 reference, float width, float height) {
  if (reference.x <= 0 || reference.y <= 0) return 1;
  return std::min(width / reference.x, height / reference.y);
}

bool MatchNarrowerSide::IsWide(Vector2 reference) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (w <= 0 || h <= 0) return false;
  // On 1536 x 2048 the scale is min(1.42, 1.07) = 1.07, which makes the canvas 1440 units across:
  // wide.
  return w / ScaleFor(reference, w, h) >= kWideWidth;
}

void MatchNarrowerSide::Apply() {
  auto* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas || Screen::height() <= 0 || canvas->referenceResolution.y <= 0) return;
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const float match = aspect > canvas->referenceResolution.x / canvas->referenceResolution.y ? 1.0f : 0.0f;
  // This runs every frame, so the layout is redone only when the match flips.
  if (canvas->matchWidthOrHeight != match) {
    canvas->matchWidthOrHeight = match;
    canvas->UpdateLayout();
  }
}

void InterfaceFit::Start() {
  for (GameObject* root : world().RootObjects())
    if (auto* canvas = root->GetComponent<Canvas>())
      if (canvas->referenceResolution == referenceResolution && !root->GetComponent<MatchNarrowerSide>())
        root->AddComponent<MatchNarrowerSide>();
}

}  // namespace cc
