/*
 * Turns the live scene into a flat list of draws for one frame. BuildRenderFrame copies the main
 * camera, then walks the object tree depth first and turns enabled components into meshes,
 * shadows, lines and particles as it meets them; sprites are collected aside, sorted and appended
 * after the walk, and the interface comes last. The helpers above it map scene shapes and names to
 * draw shapes. Two of them keep static caches that live across frames, so calls must not run at
 * the same time.
 */
#include "runtime/SceneRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "core/Camera.h"
#include "core/World.h"
#include "render/Meshes.h"
#include "render/ParticleSystem.h"
#include "render/Renderers.h"
#include "ui/UiDraw.h"
#include "ui/UiRender.h"

namespace cc {

namespace {

// A sprite waiting to be sorted; seq is its place in the walk and settles ties between equal
// orders.
struct SpriteEntry {
  int order;
  size_t seq;
  SpriteDraw draw;
};

// A rounded box mesh of an exact size, registered once per size and rounding. Asked for every rounded box of
// every frame, so the answer is remembered by the exact numbers before any name is formatted.
MeshId RoundedBoxMesh(Vector3 size, float rounding, bool reduced) {
  struct Key {
    float v[5];
    bool operator==(const Key& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      // Hashes the raw bits because equality compares raw bytes too: keys that compare equal must
      // hash equal.
      uint32_t bits[5];
      std::memcpy(bits, k.v, sizeof bits);
      size_t h = 0;
      for (uint32_t b : bits) h = h * 1000003u ^ b;
      return h;
    }
  };
  static std::unordered_map<Key, MeshId, KeyHash> known;
  const Key key{{size.x, size.y, size.z, rounding, reduced ? 1.0f : 0.0f}};
  if (auto it = known.find(key); it != known.end()) return it->second;
  char name[96];
  // The name keeps three decimals, so sizes such as 1.0001 and 1.0004 share the mesh built for
  // whichever came first, though each has its own entry in the cache. The ":r" suffix keeps
  // reduced meshes apart from full ones.
  std::snprintf(name, sizeof name, "rbox:%.3f:%.3f:%.3f:%.3f%s", size.x, size.y, size.z, rounding,
                reduced ? ":r" : "");
  MeshRegistry& reg = MeshRegistry::Shared();
  MeshId id = reg.Find(name);
  if (id == MeshRegistry::kInvalid) {
    float r = rounding * std::min({size.x, size.y, size.z});
    // Four steps round each edge, two on small roundings (lamps, trims): at the board's size more cannot be
    // told apart, and each further step adds triangles over the whole box.
    const int steps = (r < 0.2f ? 1 : 2) - (reduced ? 1 : 0);
    // A side of 0.5 with rounding 0.15 gives r = 0.075, so one step; a reduced frame takes that to
    // 0 and the box gets square edges, with the step count still held at 1. With r = 0.3 the steps
    // are 2, or 1 when reduced.
    id = reg.Add(name, Meshes::RoundedBox(size, steps > 0 ? r : 0, std::max(steps, 1)));
  }
  return known[key] = id;
}

enum class DrawnAs : uint8_t { Nothing, Mesh, Sprite, Line, Particles };

// What a component draws as, remembered by its dynamic type: a frame asks it of thousands of components, and
// each dynamic_cast that fails walks the class tree comparing type names.
DrawnAs DrawnAsOf(Component* c) {
  static std::unordered_map<const std::type_info*, DrawnAs> known;
  // The typeid of a dereferenced polymorphic pointer is the object's real class, so a subclass
  // gets its own entry and is still matched by the casts below. The pointer must not be null. The
  // answer makes the static_casts in BuildRenderFrame valid.
  const std::type_info* type = &typeid(*c);
  if (auto it = known.find(type); it != known.end()) return it->second;
  DrawnAs as = dynamic_cast<MeshRenderer*>(c)     ? DrawnAs::Mesh
               : dynamic_cast<SpriteRenderer*>(c) ? DrawnAs::Sprite
               : dynamic_cast<LineRenderer*>(c)   ? DrawnAs::Line
               : dynamic_cast<ParticleSystem*>(c) ? DrawnAs::Particles
                                                  : DrawnAs::Nothing;
  return known[type] = as;
}

MeshId PrimitiveMesh(MeshShape s) {
  switch (s) {
    case MeshShape::Box:
      return BuiltinMesh::Cube;
    case MeshShape::RoundedBox:
      return BuiltinMesh::RoundedCube;
    case MeshShape::Cylinder:
      return BuiltinMesh::Cylinder;
    case MeshShape::Sphere:
      return BuiltinMesh::Sphere;
    case MeshShape::Quad:
      return BuiltinMesh::Quad;
    case MeshShape::Disc:
      return BuiltinMesh::Disc;
    case MeshShape::Capsule:
      return BuiltinMesh::Capsule;
    case MeshShape::Torus:
      return BuiltinMesh::Torus;
    case MeshShape::Cone:
      return BuiltinMesh::Cylinder;
  }
  return BuiltinMesh::Cube;
}

// Names match exactly, case included, and an unknown name falls back to a flat rectangle. The
// billboard flag matters beyond the facing: the caller also uses it to choose the height's scale
// axis and the layer.
Shape SpriteShape(std::string_view name, bool& billboard) {
  billboard = false;
  struct Entry {
    std::string_view name;
    Shape shape;
    bool billboard;
  };
  static const Entry kTable[] = {
      {"tile", Shape::Rect, false},
      {"exit", Shape::Rect, false},
      {"arrow", Shape::Arrow, false},
      {"ring", Shape::Ring, false},
      {"circle", Shape::Circle, false},
      {"cloud", Shape::Cloud, true},
      {"glow", Shape::Glow, false},
      {"star", Shape::Star, true},
      {"coin", Shape::Coin, true},
      {"hand", Shape::Hand, true},
      {"emoji_happy_0", Shape::FaceHappy, true},
      {"emoji_happy_1", Shape::FaceGrin, true},
      {"emoji_happy_2", Shape::FaceLove, true},
      {"emoji_sad_0", Shape::FaceSad, true},
      {"emoji_sad_1", Shape::FaceCry, true},
      {"emoji_sad_2", Shape::FaceAngry, true},
  };
  for (const Entry& e : kTable)
    if (e.name == name) {
      billboard = e.billboard;
      return e.shape;
    }
  return Shape::Rect;
}

// Confetti is drawn as plain rectangles; the others map to the draw shape of the same name.
Shape ParticleShapeOf(ParticleShape s) {
  switch (s) {
    case ParticleShape::Circle:
      return Shape::Circle;
    case ParticleShape::Star:
      return Shape::Star;
    case ParticleShape::Spark:
      return Shape::Spark;
    case ParticleShape::Confetti:
      return Shape::Rect;
    case ParticleShape::Glow:
      return Shape::Glow;
    case ParticleShape::Cloud:
      return Shape::Cloud;
  }
  return Shape::Circle;
}

}  // namespace

void BuildRenderFrame(World& world, int width, int height, RenderFrame& frame, const FontAtlas* font,
                      MeshDetail detail) {
  frame.Clear();
  bool reduced = false;
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  (void)aspect;
  // With no main camera the frame's camera is left as Clear made it, and full detail is used.
  if (Camera* cam = Camera::main()) {
    GameObject* o = cam->gameObject();
    frame.camera.position = o->position();
    frame.camera.rotation = o->rotation();
    frame.camera.orthographicSize = cam->orthographicSize;
    frame.camera.nearClipPlane = cam->nearClipPlane;
    frame.camera.farClipPlane = cam->farClipPlane;
    frame.camera.clearColor = cam->backgroundColor;
    Color b = cam->backgroundColor;
    // The lower colour is a darker, bluer version of the background, as red drops most and blue
    // least: white becomes (0.78, 0.86, 0.98).
    frame.camera.clearColorBottom = {b.r * 0.78f, b.g * 0.86f, std::min(1.0f, b.b * 0.98f), 1};
    // Compares pixels per world unit with the threshold: a height of 2340 and an orthographic size
    // of 10 give 2340 / 20 = 117. The size check comes first to avoid dividing by zero.
    reduced = detail == MeshDetail::BySize && cam->orthographicSize > 0 &&
              static_cast<float>(height) / (2 * cam->orthographicSize) < kReducedDetailPixels;
  }

  std::vector<SpriteEntry> sprites;
  size_t seq = 0;
  // A std::function because the lambda has to call itself for the children. An inactive object
  // returns at once, so its whole subtree is skipped.
  std::function<void(GameObject*)> visit = [&](GameObject* o) {
    if (!o->activeInHierarchy()) return;
    for (auto& cptr : o->components()) {
      Component* c = cptr.get();
      if (!c->enabled() || !c->IsAlive()) continue;
      const DrawnAs as = DrawnAsOf(c);
      if (as == DrawnAs::Nothing) continue;
      if (as == DrawnAs::Mesh) {
        auto* mr = static_cast<MeshRenderer*>(c);
        // Skipping here drops the object's blob shadow as well.
        if (reduced && mr->fineDetail) continue;
        MeshDraw d;
        const Material& m = mr->material;
        if (mr->shape == MeshShape::RoundedBox) {
          d.mesh = RoundedBoxMesh(o->localScale(), mr->rounding, reduced);
          // The object's own scale is already built into the mesh, so the matrix uses a scale of
          // one; with localToWorldMatrix a box 2 wide would come out 4 wide. The parent's matrix
          // still brings in any scale from above.
          Matrix4x4 local = Matrix4x4::TRS(o->localPosition(), o->localRotation(), Vector3::One());
          d.model = o->parent() ? o->parent()->localToWorldMatrix() * local : local;
        } else {
          d.mesh = reduced && mr->shape == MeshShape::Cylinder ? BuiltinMesh::CylinderReduced
                                                               : PrimitiveMesh(mr->shape);
          d.model = o->localToWorldMatrix();
        }
        // Static, so that no strings are built for each mesh drawn.
        static const std::string kColor = "_Color", kColorDim = "_ColorDim", kEmisColor = "_EmisColor";
        d.material.color = m.GetColor(kColor);
        // A material without its own dim colour gets its main colour times 0.7.
        d.material.colorDim = m.HasProperty(kColorDim) ? m.GetColor(kColorDim) : d.material.color * 0.7f;
        if (m.HasProperty(kEmisColor)) d.material.emisColor = m.GetColor(kEmisColor);
        switch (mr->shading) {
          case ShadingMode::Toon:
            d.material.shading = Shading::Toon;
            break;
          // Lit shares the toon shading and differs by its gloss.
          case ShadingMode::Lit:
            d.material.shading = Shading::Toon;
            d.material.gloss = 0.6f;
            break;
          case ShadingMode::Unlit:
          case ShadingMode::Emissive:
            d.material.shading = Shading::Unlit;
            break;
        }
        // Transparency follows from the main colour's alpha alone; the margin keeps values a
        // rounding error below 1 opaque.
        if (d.material.color.a < 0.999f) {
          d.material.transparent = true;
          d.material.alpha = d.material.color.a;
        }
        frame.meshes.push_back(d);
        if (mr->castShadow) {
          ShadowDraw s;
          Vector3 p = o->position();
          // The shadow stays at a fixed height just above zero however high the object is, and
          // takes its x and z.
          s.position = {p.x, 0.04f, p.z};
          Vector3 sc = o->lossyScale();
          s.size = {sc.x * 1.15f, sc.z * 1.1f};
          Vector3 f = o->forward();
          // The heading on the floor, measured from +z towards +x: a forward of (1, 0, 0) gives 90
          // degrees. Any tilt is ignored.
          s.yaw = std::atan2(f.x, f.z) * kRad2Deg;
          s.cornerRadius = std::min(s.size.x, s.size.y) * 0.35f;
          s.opacity = 0.28f;
          s.softness = 1.2f;
          frame.shadows.push_back(s);
        }
      } else if (as == DrawnAs::Sprite) {
        auto* sr = static_cast<SpriteRenderer*>(c);
        SpriteEntry e{sr->sortingOrder, seq++, {}};
        SpriteDraw& s = e.draw;
        bool billboard = false;
        s.shape = SpriteShape(sr->sprite, billboard);
        s.billboard = billboard;
        s.position = o->position();
        // The quarter turn about x lays the quad, which stands in the x-y plane, down into the
        // object's x-z plane.
        s.rotation = o->rotation() * Quaternion::Euler(90, 0, 0);
        Vector3 sc = o->lossyScale();
        // A flat sprite's height runs along the object's z axis, a billboard's along y, so each
        // takes the scale of its own axis.
        s.size = {sr->size.x * sc.x, sr->size.y * (billboard ? sc.y : sc.z)};
        s.color = sr->color;
        s.detailColor = sr->detailColor;
        if (s.shape == Shape::Rect) s.cornerRadius = sr->cornerRadius * std::min(s.size.x, s.size.y);
        if (s.shape == Shape::Ring) s.thickness = std::min(s.size.x, s.size.y) * 0.09f;
        s.softness = s.shape == Shape::Rect ? 0.12f : 0.05f;
        s.layer = sr->sortingOrder >= 10 || billboard ? SpriteLayer::Overlay : SpriteLayer::Floor;
        // Tiny or nearly invisible sprites are dropped before sorting, and so are those with a
        // negative scaled side.
        if (s.size.x > 1e-3f && s.size.y > 1e-3f && s.color.a > 0.002f) sprites.push_back(e);
      } else if (as == DrawnAs::Line) {
        auto* lr = static_cast<LineRenderer*>(c);
        LineDraw l;
        // The end points go out as they stand, without the object's transform, so they have to be
        // in world space already.
        l.start = lr->positions[0];
        l.end = lr->positions[1];
        l.startColor = lr->startColor;
        l.endColor = lr->endColor;
        l.width = lr->width;
        frame.lines.push_back(l);
      } else {
        auto* ps = static_cast<ParticleSystem*>(c);
        for (const Particle& p : ps->particles()) {
          // The share of life used up, from 0 to 1; a lifetime of zero counts as finished, which
          // avoids the division. At age 0.5 of 2 it is 0.25: a shrinking particle is drawn at
          // 0.825 of its size, a fading one at 0.75 of its alpha.
          float life = p.lifetime > 0 ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
          ParticleDraw d;
          d.position = p.position;
          d.size = ps->shrink ? p.size * (1 - 0.7f * life) : p.size;
          d.color = p.color;
          if (ps->fadeOut) d.color.a *= 1 - life;
          d.shape = ParticleShapeOf(ps->shape);
          d.rotation = p.rotation;
          // Sparks cover what is under them: added light would vanish on the light board.
          d.additive = ps->shape == ParticleShape::Glow;
          frame.particles.push_back(d);
        }
      }
    }
    for (GameObject* ch : o->children()) visit(ch);
  };
  for (GameObject* root : world.RootObjects()) visit(root);

  // Lower orders come first and so are listed beneath later ones; equal orders keep the order of
  // the walk, parents before children, which stops overlapping sprites from swapping between
  // frames.
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  for (auto& e : sprites) frame.sprites.push_back(e.draw);

  // One list serves all calls, and it is filled from the interface's own state, not from the world
  // passed in.
  static UiDrawList ui;
  BuildUiDrawList(ui);
  AppendUiDrawList(ui, frame.ui, font);
}

}  // namespace cc
