#include "render/RenderBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/ShapeArt.h"

namespace cc {

namespace {

float Length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// `w` is an unrelated value packed beside the vector; code that fills a centre passes q.center[3]
// back in to keep the kind BlankQuad stored there.
void Put3(float* out, Vector3 v, float w) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = w;
}
void PutColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}
void Put4(float* out, float a, float b, float c, float d) {
  out[0] = a;
  out[1] = b;
  out[2] = c;
  out[3] = d;
}

// For Rect a transparent second colour means no gradient, so DetailFor must not replace it with
// the default brown.
bool IsIcon(Shape s) { return s != Shape::Rect && s != Shape::Line && s != Shape::Glow; }

Color DetailFor(Shape shape, Color detail) {
  return (IsIcon(shape) && detail.a <= 0) ? kDefaultDetailColor : detail;
}

// A quad instance with everything but its geometry at neutral values.
QuadInstanceData BlankQuad(QuadKind kind) {
  QuadInstanceData q;
  // Zero is also the right default for the clip, where a width of 0 means unclipped.
  std::memset(&q, 0, sizeof(q));
  q.center[3] = static_cast<float>(kind);
  Put4(q.uv, 0, 0, 1, 1);
  return q;
}

// Screen-space axes of a rect of half size (hx, hy), turned clockwise on screen by `degrees`.
void UiAxes(float hx, float hy, float degrees, Vector3& u, Vector3& v) {
  // Screen y grows downwards, so at 90 degrees u becomes (0, hx), down the screen, and v becomes
  // (hy, 0), to the right.
  float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  u = {hx * c, hx * s, 0};
  v = {hy * s, -hy * c, 0};  // +v points up the screen
}

Vector2 RotateAbout(Vector2 p, Vector2 pivot, float degrees) {
  if (degrees == 0) return p;
  float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  Vector2 d = p - pivot;
  return pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
}

}  // namespace

void FrameBatches::AddQuad(QuadPass pass, ImageId image, const QuadInstanceData& q) {
  // Rectangles and glows are drawn by the cheaper program (called the rectangle program for its most).
  const bool shape = q.center[3] == static_cast<float>(QuadKind::Shape);
  const bool rect = shape && q.params[0] == static_cast<float>(Shape::Rect);
  const bool simple = rect || (lighterBatching && shape && q.params[0] == static_cast<float>(Shape::Glow));
  // A big rectangle (a dimmer, a panel) among other shapes gets a draw of its own, and the rectangles before
  // another shape keep theirs when they cover much of the screen: the rectangle program is several times
  // cheaper per pixel where branches cost (software GPUs), and a few more draws cost less than that.
  const bool world = pass == QuadPass::Floor || pass == QuadPass::Effects;
  if (world && hideCovered) {
    // Drawn by place, a quad has no depth of its own to be clipped by: one wholly beyond the near or the far
    // plane is left out here; one across a plane is clipped only by its own depths, so the frame is drawn
    // without covers.
    const Clipping clip = Clipped(q);
    if (clip == Clipping::Outside) return;
    if (clip == Clipping::Across) withinView_ = false;
  }
  if (region_) {
    const Box box = QuadBox(q, world);
    if (box.x1 <= region_->x0 || box.x0 >= region_->x1 || box.y1 <= region_->y0 || box.y0 >= region_->y1)
      return;
  }
  const float toPixels = world ? pixelsPerUnit_ * pixelsPerUnit_ : 1.0f;
  const float area = 4 * Length3(q.axisU) * Length3(q.axisV) * toPixels;
  const bool big = area >= bigArea_;
  bool start = quadBatches.empty() || quadBatches.back().pass != pass || quadBatches.back().image != image ||
               std::exchange(shadowsStart_, false);
  if (!start) {
    const QuadBatch& last = quadBatches.back();
    start = (simple && big && !last.rectsOnly) || (!simple && last.rectsOnly && last.rectArea >= bigArea_);
  }
  if (start) {
    QuadBatch b;
    b.pass = pass;
    b.image = image;
    b.first = static_cast<uint32_t>(quadInstances.size());
    quadBatches.push_back(b);
  }
  quadInstances.push_back(q);
  if (rect && hideCovered && (pass == QuadPass::Floor || pass == QuadPass::Ui)) AddCover(pass, q);
  QuadBatch& b = quadBatches.back();
  b.rectsOnly = (b.count == 0 || b.rectsOnly) && simple;
  if (b.rectsOnly) b.rectArea += area;
  ++b.count;
}

void FrameBatches::AddCover(QuadPass pass, const QuadInstanceData& q) {
  // Only a rectangle opaque in every part: an opaque colour, or a gradient between two; not additive, not
  // clipped. An outline of any colour lies outside the cover.
  if (q.color[3] < 1 || (q.color2[3] > 0 && q.color2[3] < 1) || q.params[3] > 0.5f || q.clip[2] > 0) return;
  const float halfU = Length3(q.axisU), halfV = Length3(q.axisV);
  if (halfU <= 0 || halfV <= 0) return;
  // Screen pixels per unit of the quad's own coordinates along each axis.
  float perU = 1, perV = 1;
  if (pass == QuadPass::Floor) {
    const Vector3 u{q.axisU[0], q.axisU[1], q.axisU[2]}, v{q.axisV[0], q.axisV[1], q.axisV[2]};
    perU = pixelsPerUnit_ * std::hypot(Vector3::Dot(camRight_, u), Vector3::Dot(camUp_, u)) / halfU;
    perV = pixelsPerUnit_ * std::hypot(Vector3::Dot(camRight_, v), Vector3::Dot(camUp_, v)) / halfV;
    if (perU <= 0 || perV <= 0) return;
  }
  // The shader's edge is smoothed over a pixel (or the blur) about the rounded outline: the cover keeps that
  // band, the rounding and the outline's width away from the edge, with two pixels to spare.
  const float pixel = 1.5f * std::max(1 / perU, 1 / perV);  // at least the shader's size of a pixel
  const float radius = std::min(q.axisU[3], std::min(halfU, halfV));
  const float inset = std::max(radius, 0.5f * std::max(pixel, q.params[2])) + q.axisV[3] + 2 * pixel;
  constexpr float kSmallest = 16;  // half a side in pixels: smaller ones are not worth their draw
  if ((halfU - inset) * perU < kSmallest || (halfV - inset) * perV < kSmallest) return;
  QuadInstanceData c = BlankQuad(QuadKind::Shape);
  const float su = (halfU - inset) / halfU, sv = (halfV - inset) / halfV;
  Put3(c.center, {q.center[0], q.center[1], q.center[2]},
       QuadDepth(pass,
                 static_cast<uint32_t>(quadInstances.size() - 1) - (pass == QuadPass::Ui ? uiFirst : 0)));
  Put3(c.axisU, {q.axisU[0] * su, q.axisU[1] * su, q.axisU[2] * su}, 0);
  Put3(c.axisV, {q.axisV[0] * sv, q.axisV[1] * sv, q.axisV[2] * sv}, 0);
  covers.push_back(c);
}

Vector2 FrameBatches::ToPixels(Vector3 p) const {
  const Vector3 d = p - camera_.position;
  return {0.5f * static_cast<float>(width_) + Vector3::Dot(d, camRight_) * pixelsPerUnit_,
          0.5f * static_cast<float>(height_) - Vector3::Dot(d, camUp_) * pixelsPerUnit_};
}

FrameBatches::Box FrameBatches::QuadBox(const QuadInstanceData& q, bool world) const {
  const Vector3 c{q.center[0], q.center[1], q.center[2]}, u{q.axisU[0], q.axisU[1], q.axisU[2]},
      v{q.axisV[0], q.axisV[1], q.axisV[2]};
  Vector2 center{c.x, c.y}, du{u.x, u.y}, dv{v.x, v.y};
  float scale = 1;
  if (world) {
    center = ToPixels(c);
    du = {Vector3::Dot(u, camRight_) * pixelsPerUnit_, Vector3::Dot(u, camUp_) * pixelsPerUnit_};
    dv = {Vector3::Dot(v, camRight_) * pixelsPerUnit_, Vector3::Dot(v, camUp_) * pixelsPerUnit_};
    scale = pixelsPerUnit_;
  }
  // Shapes grow by their blur and a pixel and a half along each axis (the quad vertex shader); a pixel more
  // for rounding.
  const float grow = q.center[3] == static_cast<float>(QuadKind::Shape) ? q.params[2] * scale + 1.5f : 0.0f;
  const float hx = std::abs(du.x) + std::abs(dv.x) + 2 * grow + 1;
  const float hy = std::abs(du.y) + std::abs(dv.y) + 2 * grow + 1;
  return {center.x - hx, center.y - hy, center.x + hx, center.y + hy};
}

std::optional<FrameBatches::Sphere> FrameBatches::MeshSphere(MeshId mesh, const MeshInstanceData& m) const {
  if (!meshes || mesh >= meshes->Count()) return std::nullopt;
  const MeshData& data = meshes->Get(mesh);
  const Vector3 mid = (data.boundsMin + data.boundsMax) * 0.5f;
  float scale = 0;
  for (int col = 0; col < 3; ++col) scale = std::max(scale, Length3(&m.model[col * 4]));
  return Sphere{{m.model[0] * mid.x + m.model[4] * mid.y + m.model[8] * mid.z + m.model[12],
                 m.model[1] * mid.x + m.model[5] * mid.y + m.model[9] * mid.z + m.model[13],
                 m.model[2] * mid.x + m.model[6] * mid.y + m.model[10] * mid.z + m.model[14]},
                (data.boundsMax - data.boundsMin).Magnitude() * 0.5f * scale};
}

std::optional<FrameBatches::Box> FrameBatches::MeshBox(MeshId mesh, const MeshInstanceData& m) const {
  const auto sphere = MeshSphere(mesh, m);
  if (!sphere) return std::nullopt;
  const Vector2 c = ToPixels(sphere->center);
  const float r = sphere->radius * pixelsPerUnit_ + 2;
  return Box{c.x - r, c.y - r, c.x + r, c.y + r};
}

FrameBatches::Clipping FrameBatches::Clipped(const QuadInstanceData& q) const {
  const Vector3 c{q.center[0], q.center[1], q.center[2]}, u{q.axisU[0], q.axisU[1], q.axisU[2]},
      v{q.axisV[0], q.axisV[1], q.axisV[2]};
  // The corners as the quad vertex shader places them, grown by the blur and a pixel and a half.
  const float halfU = Length3(q.axisU), halfV = Length3(q.axisV);
  const float margin =
      q.center[3] == static_cast<float>(QuadKind::Shape) ? q.params[2] + 1.5f / pixelsPerUnit_ : 0.0f;
  const float growU = halfU > 0 ? (halfU + margin) / halfU : 1,
              growV = halfV > 0 ? (halfV + margin) / halfV : 1;
  const Vector3 forward = camera_.Forward();
  const float mid = Vector3::Dot(c - camera_.position, forward);
  const float du = std::abs(Vector3::Dot(u, forward)) * growU,
              dv = std::abs(Vector3::Dot(v, forward)) * growV;
  const float nearest = mid - du - dv, farthest = mid + du + dv;
  const float slack = 1e-3f * (camera_.farClipPlane - camera_.nearClipPlane);
  if (farthest < camera_.nearClipPlane - slack || nearest > camera_.farClipPlane + slack)
    return Clipping::Outside;
  if (nearest < camera_.nearClipPlane + slack || farthest > camera_.farClipPlane - slack)
    return Clipping::Across;
  return Clipping::Inside;
}

bool FrameBatches::MeshBetweenQuads(MeshId mesh, const MeshInstanceData& m) const {
  const auto sphere = MeshSphere(mesh, m);
  if (!sphere) return false;
  // The depth buffer's value is the distance past the near plane over the depth of the view.
  const float along =
      Vector3::Dot(sphere->center - camera_.position, camera_.Forward()) - camera_.nearClipPlane;
  const float depth = camera_.farClipPlane - camera_.nearClipPlane;
  const float margin = 2 * kFlatDepthRange * depth;
  return along - sphere->radius > margin && along + sphere->radius < depth - margin;
}

std::optional<std::vector<UiRect>> FrameBatches::ChangedRegions(const FrameBatches& before) const {
  const FrameBatches& a = before;
  if (a.width_ != width_ || a.height_ != height_ || !(a.camera_ == camera_) || !(a.light_ == light_) ||
      a.region_ || region_ || a.quadBatches.size() != quadBatches.size() ||
      a.meshBatches.size() != meshBatches.size())
    return std::nullopt;
  std::vector<Box> boxes;
  for (size_t i = 0; i < quadBatches.size(); ++i) {
    const QuadBatch &x = a.quadBatches[i], &y = quadBatches[i];
    if (x.pass != y.pass || x.image != y.image || x.rectsOnly != y.rectsOnly || x.first != y.first ||
        x.count != y.count)
      return std::nullopt;
    const bool world = y.pass == QuadPass::Floor || y.pass == QuadPass::Effects;
    for (uint32_t k = y.first; k < y.first + y.count; ++k) {
      if (std::memcmp(&a.quadInstances[k], &quadInstances[k], sizeof(QuadInstanceData)) == 0) continue;
      boxes.push_back(a.QuadBox(a.quadInstances[k], world));
      boxes.push_back(QuadBox(quadInstances[k], world));
    }
  }
  for (size_t i = 0; i < meshBatches.size(); ++i) {
    const MeshBatch &x = a.meshBatches[i], &y = meshBatches[i];
    if (x.mesh != y.mesh || x.cull != y.cull || x.transparent != y.transparent || x.first != y.first ||
        x.count != y.count)
      return std::nullopt;
    for (uint32_t k = y.first; k < y.first + y.count; ++k) {
      if (std::memcmp(&a.meshInstances[k], &meshInstances[k], sizeof(MeshInstanceData)) == 0) continue;
      const auto was = a.MeshBox(x.mesh, a.meshInstances[k]), is = MeshBox(y.mesh, meshInstances[k]);
      if (!was || !is) return std::nullopt;
      boxes.push_back(*was);
      boxes.push_back(*is);
    }
  }
  // On the screen, in whole pixels; then boxes that overlap or lie close are joined (each region is a
  // draw of its own, which costs more than a few pixels).
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  std::vector<Box> merged;
  for (Box b : boxes) {
    b = {std::max(0.0f, std::floor(b.x0)), std::max(0.0f, std::floor(b.y0)), std::min(w, std::ceil(b.x1)),
         std::min(h, std::ceil(b.y1))};
    if (b.x1 > b.x0 && b.y1 > b.y0) merged.push_back(b);
  }
  constexpr float kJoinSlack = 64 * 64;  // pixels a join may add
  auto area = [](const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < merged.size() && !joined; ++i)
      for (size_t j = i + 1; j < merged.size() && !joined; ++j) {
        const Box &p = merged[i], &q = merged[j];
        const Box u{std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
        if (area(u) > area(p) + area(q) + kJoinSlack) continue;
        merged[i] = u;
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  std::vector<UiRect> regions;
  for (const Box& b : merged) regions.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return regions;
}

void FrameBatches::Build(const RenderFrame& frame, const FontAtlas* font, int viewportWidth,
                         int viewportHeight, const UiRect* region) {
  meshInstances.clear();
  meshBatches.clear();
  quadInstances.clear();
  quadBatches.clear();
  covers.clear();
  floorCovers = 0;
  const RenderCamera& cam = frame.camera;
  camera_ = cam;
  light_ = frame.lightDirection;
  width_ = viewportWidth;
  height_ = viewportHeight;
  region_.reset();
  meshesBetween_ = true;
  withinView_ = true;
  uiFirst = 0;
  if (region) region_ = Box{region->x, region->y, region->x + region->width, region->y + region->height};
  pixelsPerUnit_ =
      cam.orthographicSize > 0 ? static_cast<float>(viewportHeight) / (2 * cam.orthographicSize) : 1;
  bigArea_ =
      static_cast<float>(viewportWidth) * static_cast<float>(viewportHeight) / (lighterBatching ? 250 : 20);
  Vector3 camRight = cam.Right(), camUp = cam.Up(), camForward = cam.Forward();
  camRight_ = camRight;
  camUp_ = camUp;

  if (cam.clearColorBottom.a > 0) {
    QuadInstanceData q = BlankQuad(QuadKind::Shape);
    float w = static_cast<float>(viewportWidth), h = static_cast<float>(viewportHeight);
    Put3(q.center, {w * 0.5f, h * 0.5f, 0}, q.center[3]);
    Put3(q.axisU, {w * 0.5f, 0, 0}, 0);
    Put3(q.axisV, {0, -h * 0.5f, 0}, 0);
    q.params[0] = static_cast<float>(Shape::Rect);
    PutColor(q.color, cam.clearColor);
    PutColor(q.color2, cam.clearColorBottom);
    AddQuad(QuadPass::Background, 0, q);
  }

  for (const SpriteDraw& s : frame.sprites)
    if (s.layer == SpriteLayer::Floor) AddSprite(QuadPass::Floor, s, camRight, camUp);

  // The shadows are soft rounded rectangles, each small but together a large part of the board: they get
  // draws of their own, with the rectangle program, rather than joining the last sprite's.
  shadowsStart_ = lighterBatching;
  for (const ShadowDraw& s : frame.shadows) {
    QuadInstanceData q = BlankQuad(QuadKind::Shape);
    Quaternion yaw = Quaternion::AngleAxis(s.yaw, Vector3::Up());
    bool ellipse = s.cornerRadius < 0;
    Put3(q.center, s.position, q.center[3]);
    Put3(q.axisU, yaw * Vector3::Right() * (s.size.x * 0.5f), ellipse ? 0 : s.cornerRadius);
    Put3(q.axisV, yaw * Vector3::Forward() * (s.size.y * 0.5f), 0);
    Put4(q.params, static_cast<float>(ellipse ? Shape::Circle : Shape::Rect), 0, s.softness, 0);
    Color c = frame.shadowColor;
    c.a *= s.opacity;
    PutColor(q.color, c);
    PutColor(q.color2, c);
    AddQuad(QuadPass::Floor, 0, q);
  }

  shadowsStart_ = false;
  floorCovers = static_cast<uint32_t>(covers.size());

  BuildMeshes(frame);

  for (const LineDraw& l : frame.lines) {
    Vector3 d = l.end - l.start;
    d = d - camForward * Vector3::Dot(d, camForward);  // only the part across the view shows
    float len = d.Magnitude();
    Vector3 along = len > 1e-5f ? d / len : camRight;
    Vector3 side = Vector3::Cross(camForward, along).Normalized();
    float r = l.width * 0.5f;
    QuadInstanceData q = BlankQuad(QuadKind::Shape);
    Put3(q.center, (l.start + l.end) * 0.5f, q.center[3]);
    Put3(q.axisU, along * (len * 0.5f + r), r);
    Put3(q.axisV, side * r, 0);
    q.params[0] = static_cast<float>(Shape::Line);
    PutColor(q.color, l.startColor);
    PutColor(q.color2, l.endColor);
    AddQuad(QuadPass::Effects, 0, q);
  }

  for (const ParticleDraw& p : frame.particles) {
    float a = -p.rotation * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    float h = p.size * 0.5f;
    QuadInstanceData q = BlankQuad(QuadKind::Shape);
    Put3(q.center, p.position, q.center[3]);
    Put3(q.axisU, (camRight * c + camUp * s) * h, 0);
    Put3(q.axisV, (camUp * c - camRight * s) * h, 0);
    Put4(q.params, static_cast<float>(p.shape), h * 0.3f, 0, p.additive ? 1.0f : 0.0f);
    PutColor(q.color, p.color);
    PutColor(q.color2, DetailFor(p.shape, Color::Clear()));
    AddQuad(QuadPass::Effects, 0, q);
  }

  for (const SpriteDraw& s : frame.sprites)
    if (s.layer == SpriteLayer::Overlay) AddSprite(QuadPass::Effects, s, camRight, camUp);

  const uint32_t worldQuads = static_cast<uint32_t>(quadInstances.size());
  uiFirst = worldQuads;
  for (const UiElement& e : frame.ui.elements) AddUiElement(e, font);

  depthOrdered = hideCovered && meshesBetween_ && withinView_ && worldQuads <= kMaxDepthOrderedQuads &&
                 quadInstances.size() - uiFirst <= kMaxDepthOrderedQuads;
  if (!depthOrdered) {
    covers.clear();
    floorCovers = 0;
  }
}

void FrameBatches::AddSprite(QuadPass pass, const SpriteDraw& s, Vector3 camRight, Vector3 camUp) {
  Vector3 u = s.billboard ? camRight : s.rotation * Vector3::Right();
  Vector3 v = s.billboard ? camUp : s.rotation * Vector3::Up();
  // Image id 0 means none, so the sprite falls back to its shape.
  QuadInstanceData q = BlankQuad(s.image ? QuadKind::Image : QuadKind::Shape);
  Put3(q.center, s.position, q.center[3]);
  Put3(q.axisU, u * (s.size.x * 0.5f), s.cornerRadius);
  Put3(q.axisV, v * (s.size.y * 0.5f), s.outlineWidth);
  Put4(q.params, static_cast<float>(s.shape), s.thickness, s.softness, 0);
  PutColor(q.color, s.color);
  PutColor(q.color2, DetailFor(s.shape, s.detailColor));
  PutColor(q.outline, s.outlineColor);
  AddQuad(pass, s.image, q);
}

void FrameBatches::AddUiElement(const UiElement& e, const FontAtlas* font) {
  const UiRect& r = e.rect;
  Vector2 c = r.Center();
  auto clip = [&](QuadInstanceData& q) { Put4(q.clip, e.clip.x, e.clip.y, e.clip.width, e.clip.height); };

  if (e.kind == UiKind::Text) {
    if (!font || !font->loaded() || e.text.empty()) return;
    // Share of the spare width placed left of the text: a block 120 wide in a box of 200 starts at
    // 0, 40 or 80.
    float align = e.align == TextAlign::Left ? 0.0f : e.align == TextAlign::Center ? 0.5f : 1.0f;
    FontAtlas::TextBlock block = font->Layout(e.text, e.fontSize, align, e.wrap ? r.width : 0);
    float ox = r.x + (r.width - block.width) * align;
    float oy = r.y + (r.height - block.height) * 0.5f;
    float pxPerUnit = font->spread() / font->edgeValue() * e.fontSize / font->bakeSize();
    // Shadows of every glyph go first, so no shadow falls across a neighbouring letter.
    for (int layer = e.shadowColor.a > 0 ? 0 : 1; layer < 2; ++layer) {
      bool shadow = layer == 0;
      for (const FontAtlas::PlacedGlyph& g : block.glyphs) {
        QuadInstanceData q = BlankQuad(QuadKind::Glyph);
        Vector2 gc{ox + (g.x0 + g.x1) * 0.5f, oy + (g.y0 + g.y1) * 0.5f};
        gc = RotateAbout(gc, c, e.rotation);
        // Added after the turn, so the shadow falls the same way on screen whatever the rotation.
        if (shadow) gc += e.shadowOffset;
        Vector3 u, v;
        UiAxes((g.x1 - g.x0) * 0.5f, (g.y1 - g.y0) * 0.5f, e.rotation, u, v);
        Put3(q.center, {gc.x, gc.y, 0}, q.center[3]);
        Put3(q.axisU, u, 0);
        Put3(q.axisV, v, e.outlineColor.a > 0 ? e.outlineWidth : 0);
        Put4(q.params, pxPerUnit, font->edgeValue(), shadow ? e.shadowBlur : 0, 0);
        Put4(q.uv, g.u0, g.v0, g.u1, g.v1);
        PutColor(q.color, shadow ? e.shadowColor : e.color);
        // The outline takes the shadow colour too, so an outlined letter casts a shadow in one
        // colour.
        PutColor(q.outline, shadow ? e.shadowColor : e.outlineColor);
        clip(q);
        AddQuad(QuadPass::Ui, 0, q);
      }
    }
    return;
  }

  QuadKind kind = e.kind == UiKind::Image ? QuadKind::Image : QuadKind::Shape;
  Vector3 u, v;
  UiAxes(r.width * 0.5f, r.height * 0.5f, e.rotation, u, v);
  QuadInstanceData q = BlankQuad(kind);
  Put3(q.center, {c.x, c.y, 0}, q.center[3]);
  Put3(q.axisU, u, e.cornerRadius);
  Put3(q.axisV, v, e.outlineWidth);
  // The game's shapes carry their variant where rings carry their width.
  const bool hasVariant = e.shape >= kFirstArtShape;
  Put4(q.params, static_cast<float>(e.shape), hasVariant ? static_cast<float>(e.variant) : e.thickness, 0, 0);
  PutColor(q.color, e.color);
  PutColor(q.color2, DetailFor(e.shape, e.detailColor));
  PutColor(q.outline, e.outlineColor);
  clip(q);

  if (e.shadowColor.a > 0) {
    // The same silhouette, blurred, in one colour; images cast a rounded-rectangle shadow.
    QuadInstanceData s = q;
    s.center[0] += e.shadowOffset.x;
    s.center[1] += e.shadowOffset.y;
    s.center[3] = static_cast<float>(QuadKind::Shape);
    if (kind == QuadKind::Image) s.params[0] = static_cast<float>(Shape::Rect);
    s.params[2] = e.shadowBlur;
    PutColor(s.color, e.shadowColor);
    PutColor(s.color2, e.shadowColor);
    PutColor(s.outline, e.shadowColor);
    // Added before the element so that it lies beneath. It uses image 0, so an element with an
    // image of its own then starts another batch.
    AddQuad(QuadPass::Ui, 0, s);
  }
  AddQuad(QuadPass::Ui, kind == QuadKind::Image ? e.image : 0, q);
}

void FrameBatches::BuildMeshes(const RenderFrame& frame) {
  const RenderCamera& cam = frame.camera;
  Vector3 forward = cam.Forward();
  const auto& draws = frame.meshes;

  // Opaque: sort by (culling, mesh); transparent: far to near. The draw index in the low bits keeps the
  // order of equal keys stable.
  auto keyOf = [](const MeshDraw& d) {
    return (static_cast<uint64_t>(d.material.cull) << 32) | static_cast<uint64_t>(d.mesh);
  };
  for (int transparent = 0; transparent < 2; ++transparent) {
    sortKeys_.clear();
    for (size_t i = 0; i < draws.size(); ++i) {
      const MeshDraw& d = draws[i];
      if (d.material.transparent != (transparent == 1)) continue;
      uint64_t major;
      if (transparent) {
        Vector3 p{d.model.At(0, 3), d.model.At(1, 3), d.model.At(2, 3)};
        float depth = Vector3::Dot(p - cam.position, forward);
        // Larger depth first: flip the ordered bits of the float.
        uint32_t bits;
        std::memcpy(&bits, &depth, 4);
        bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
        major = ~bits & 0xFFFFFFFFu;
      } else {
        major = keyOf(d) & 0xFFFFFFFFFFull;
      }
      sortKeys_.push_back((major << 24) | i);
    }
    std::sort(sortKeys_.begin(), sortKeys_.end());
    uint64_t lastKey = ~uint64_t{0};
    for (uint64_t k : sortKeys_) {
      const MeshDraw& d = draws[k & 0xFFFFFF];
      MeshInstanceData inst;
      std::memcpy(inst.model, d.model.m, sizeof(inst.model));
      if (hideCovered && meshesBetween_) meshesBetween_ = MeshBetweenQuads(d.mesh, inst);
      if (region_) {
        const auto box = MeshBox(d.mesh, inst);
        if (box && (box->x1 <= region_->x0 || box->x0 >= region_->x1 || box->y1 <= region_->y0 ||
                    box->y0 >= region_->y1))
          continue;
      }
      uint64_t key = keyOf(d);
      if (key != lastKey || meshBatches.empty()) {
        MeshBatch b;
        b.mesh = d.mesh;
        b.cull = d.material.cull;
        b.transparent = transparent == 1;
        b.first = static_cast<uint32_t>(meshInstances.size());
        meshBatches.push_back(b);
        lastKey = key;
      }
      const DrawMaterial& m = d.material;
      Color color = m.color;
      color.a = m.transparent ? m.alpha : 1.0f;
      PutColor(inst.color, color);
      PutColor(inst.colorDim, m.colorDim);
      PutColor(inst.emission, m.emisColor);
      Put4(inst.extra, m.gloss, m.shading == Shading::Unlit ? 1.0f : 0.0f, 0, 0);
      meshInstances.push_back(inst);
      ++meshBatches.back().count;
    }
    lastKey = ~uint64_t{0};
  }
}

}  // namespace cc
