#include "render/RenderBatches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/ShapeArt.h"

namespace cc {

namespace {

float Length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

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

bool IsIcon(Shape s) { return s != Shape::Rect && s != Shape::Line && s != Shape::Glow; }

Color DetailFor(Shape shape, Color detail) {
  return (IsIcon(shape) && detail.a <= 0) ? kDefaultDetailColor : detail;
}

// A quad instance with everything but its geometry at neutral values.
QuadInstanceData BlankQuad(QuadKind kind) {
  QuadInstanceData q;
  std::memset(&q, 0, sizeof(q));
  q.center[3] = static_cast<float>(kind);
  Put4(q.uv, 0, 0, 1, 1);
  return q;
}

// Screen-space axes of a rect of half size (hx, hy), turned clockwise on screen by `degrees`.
void UiAxes(float hx, float hy, float degrees, Vector3& u, Vector3& v) {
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
  const bool rect =
      q.center[3] == static_cast<float>(QuadKind::Shape) && q.params[0] == static_cast<float>(Shape::Rect);
  // A big rectangle (a dimmer, a panel) among other shapes gets a draw of its own, and the rectangles before
  // another shape keep theirs when they cover much of the screen: the rectangle program is several times
  // cheaper per pixel where branches cost (software GPUs), and a few more draws cost less than that.
  const bool world = pass == QuadPass::Floor || pass == QuadPass::Effects;
  const float toPixels = world ? pixelsPerUnit_ * pixelsPerUnit_ : 1.0f;
  const float area = 4 * Length3(q.axisU) * Length3(q.axisV) * toPixels;
  const bool big = area >= bigArea_;
  bool start = quadBatches.empty() || quadBatches.back().pass != pass || quadBatches.back().image != image ||
               std::exchange(shadowsStart_, false);
  if (!start) {
    const QuadBatch& last = quadBatches.back();
    start = (rect && big && !last.rectsOnly) || (!rect && last.rectsOnly && last.rectArea >= bigArea_);
  }
  if (start) {
    QuadBatch b;
    b.pass = pass;
    b.image = image;
    b.first = static_cast<uint32_t>(quadInstances.size());
    quadBatches.push_back(b);
  }
  quadInstances.push_back(q);
  QuadBatch& b = quadBatches.back();
  b.rectsOnly = (b.count == 0 || b.rectsOnly) && rect;
  if (b.rectsOnly) b.rectArea += area;
  ++b.count;
}

void FrameBatches::Build(const RenderFrame& frame, const FontAtlas* font, int viewportWidth,
                         int viewportHeight) {
  meshInstances.clear();
  meshBatches.clear();
  quadInstances.clear();
  quadBatches.clear();
  const RenderCamera& cam = frame.camera;
  pixelsPerUnit_ =
      cam.orthographicSize > 0 ? static_cast<float>(viewportHeight) / (2 * cam.orthographicSize) : 1;
  bigArea_ = static_cast<float>(viewportWidth) * static_cast<float>(viewportHeight) / 20;
  Vector3 camRight = cam.Right(), camUp = cam.Up(), camForward = cam.Forward();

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
  shadowsStart_ = shadowsApart;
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

  for (const UiElement& e : frame.ui.elements) AddUiElement(e, font);
}

void FrameBatches::AddSprite(QuadPass pass, const SpriteDraw& s, Vector3 camRight, Vector3 camUp) {
  Vector3 u = s.billboard ? camRight : s.rotation * Vector3::Right();
  Vector3 v = s.billboard ? camUp : s.rotation * Vector3::Up();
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
        if (shadow) gc += e.shadowOffset;
        Vector3 u, v;
        UiAxes((g.x1 - g.x0) * 0.5f, (g.y1 - g.y0) * 0.5f, e.rotation, u, v);
        Put3(q.center, {gc.x, gc.y, 0}, q.center[3]);
        Put3(q.axisU, u, 0);
        Put3(q.axisV, v, e.outlineColor.a > 0 ? e.outlineWidth : 0);
        Put4(q.params, pxPerUnit, font->edgeValue(), shadow ? e.shadowBlur : 0, 0);
        Put4(q.uv, g.u0, g.v0, g.u1, g.v1);
        PutColor(q.color, shadow ? e.shadowColor : e.color);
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
      MeshInstanceData inst;
      std::memcpy(inst.model, d.model.m, sizeof(inst.model));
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
