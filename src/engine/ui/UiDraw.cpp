/*
 * Turns the active canvases into a flat list of draw items. Layout runs first, then one walk of
 * the tree projects each element's corners, scales its canvas-unit sizes to pixels and applies
 * group alpha. Items that would show nothing are dropped before their geometry is filled in.
 * Positions stay in bottom-left pixels until the last steps, which flip them to a top-left origin.
 */
#include "ui/UiDraw.h"

#include <cmath>

#include "base/Input.h"
#include "ui/UiGraphic.h"
#include "ui/UiWalk.h"

namespace cc {

namespace {

float Len(Vector2 v) { return v.Length(); }

// Fills the geometry of an item from the element's corners as drawn (bottom-left pixels).
void SetGeometry(UiDrawItem& item, const Vector2 c[4], float screenH) {
  // Corners run bottom-left, top-left, top-right, bottom-right, so 0 and 2 are opposite, 0 to 3 is
  // the width and 0 to 1 the height.
  Vector2 centre = (c[0] + c[2]) * 0.5f;
  float w = Len(c[3] - c[0]), h = Len(c[1] - c[0]);
  Vector2 across = c[3] - c[0];
  item.rotation = (w > 0) ? std::atan2(across.y, across.x) * kRad2Deg : 0.0f;
  if (std::fabs(item.rotation) < 1e-4f) item.rotation = 0;
  // Flipping y makes the upper edge the rectangle's y: with screenH 1920, centre.y 1900 and h 40,
  // it is 1920 - 1900 - 20 = 0.
  item.rect = {centre.x - w * 0.5f, screenH - centre.y - h * 0.5f, w, h};
  for (int i = 0; i < 4; ++i) item.corners[i] = {c[i].x, screenH - c[i].y};
}

}  // namespace

void BuildUiDrawList(UiDrawList& out) {
  out.clear();
  for (Canvas* c : Canvas::ActiveCanvases()) c->UpdateLayout();
  const float screenH = static_cast<float>(Screen::height());

  detail::WalkUi([&](const detail::UiNode& n) {
    if (!n.rect || n.group.alpha <= 0) return;
    Vector3 w[4];
    n.rect->GetWorldCorners(n.frame, w);
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = n.Drawn({w[i].x, w[i].y});
    // Pixels per canvas unit along the element's own axes.
    const Matrix4x4& m = n.object->localToWorldMatrix();
    // The length of each transformed unit axis, without its depth part, is its scale on screen. An
    // axis scaled by 2 on a button pressed to 0.94 gives 1.88, so 10 units become 18.8 pixels.
    Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    float sx = Vector2{ax.x, ax.y}.Length() * n.pressScale, sy = Vector2{ay.x, ay.y}.Length() * n.pressScale;
    // Radii, thicknesses and outlines have one value for both axes; the smaller scale keeps them
    // from outgrowing the shorter side under uneven scaling.
    float sMin = std::min(sx, sy);

    for (Graphic* g : n.parts->graphics) {
      if (!g->enabled() || !g->IsAlive()) continue;
      UiDrawItem item;
      item.objectId = n.object->InstanceId();
      Color col = g->color * g->tint;
      col.a *= n.group.alpha;
      item.color = col;
      if (auto* img = dynamic_cast<Image*>(g)) {
        item.kind = UiDrawKind::Image;
        item.shape = img->sprite;
        item.cornerRadius = img->cornerRadius * sMin;
        item.thickness = img->thickness * sMin;
        item.detailColor = img->detailColor;
        item.detailColor.a *= n.group.alpha;
        item.outlineColor = img->outlineColor;
        item.outlineWidth = img->outlineWidth * sMin;
        item.fillMethod = img->fillMethod;
        item.fillAmount = Mathf::Clamp01(img->fillAmount);
        item.fillOrigin = img->fillOrigin;
        item.fillClockwise = img->fillClockwise;
      } else if (auto* txt = dynamic_cast<Text*>(g)) {
        if (txt->text.empty()) continue;
        item.kind = UiDrawKind::Text;
        item.text = txt->text;
        item.fontSize = txt->fontSize * sy;
        item.alignment = txt->alignment;
        item.bold = txt->bold;
        item.wrap = txt->wrap;
        item.outlineColor = txt->outlineColor;
        item.outlineWidth = txt->outlineWidth * sMin;
      } else {
        continue;
      }
      item.outlineColor.a *= n.group.alpha;
      bool outlineShows = item.outlineWidth > 0 && item.outlineColor.a > 0;
      // A transparent fill alone does not drop the item, because its outline may still be visible.
      if (item.color.a <= 0 && !outlineShows) continue;
      if (!outlineShows) {
        item.outlineWidth = 0;
        item.outlineColor = Color::Clear();
      }
      SetGeometry(item, c, screenH);
      if (n.clipped) {
        if (n.drawnClip.width <= 0 || n.drawnClip.height <= 0) continue;
        item.clipped = true;
        // The clip's upper edge becomes its y: at height 1920, a clip with y 100 and height 200
        // starts at 1920 - 300 = 1620.
        item.clip = {n.drawnClip.x, screenH - n.drawnClip.yMax(), n.drawnClip.width, n.drawnClip.height};
      }
      out.push_back(std::move(item));
    }
  });
}

UiDrawList BuildUiDrawList() {
  UiDrawList out;
  BuildUiDrawList(out);
  return out;
}

}  // namespace cc
