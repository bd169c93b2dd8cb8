#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "BoardSample.h"
#include "render/RenderBatches.h"

namespace cc {
namespace {

MeshDraw DrawAt(MeshId mesh, Vector3 position, Color color, bool transparent = false) {
  MeshDraw d;
  d.mesh = mesh;
  d.model = Matrix4x4::TRS(position, Quaternion::Identity(), Vector3::One());
  d.material.color = color;
  d.material.transparent = transparent;
  d.material.alpha = 0.5f;
  return d;
}

TEST(RenderBatches, AFullBoardOfCarsStaysWithinSixtyDrawCalls) {
  MeshRegistry registry;
  sample::CarMeshes meshes = sample::CarMeshes::Register(registry);
  RenderFrame frame;
  sample::BuildBoardFrame(frame, meshes, {});
  FrameBatches b;
  b.Build(frame, nullptr, 1080, 2340);

  // One instanced draw per distinct (mesh, culling) pair, however many cars there are.
  std::set<std::pair<MeshId, CullMode>> kinds;
  for (const MeshDraw& d : frame.meshes) kinds.insert({d.mesh, d.material.cull});
  EXPECT_EQ(b.meshBatches.size(), kinds.size());
  EXPECT_GE(frame.meshes.size(), 42u * 10);
  EXPECT_LE(b.DrawCalls(), 60u);
}

TEST(RenderBatches, EveryMeshDrawBecomesOneInstanceOfItsBatch) {
  RenderFrame frame;
  const MeshId meshes[] = {3, 1, 3, 2, 1, 3};
  for (int i = 0; i < 6; ++i)
    frame.meshes.push_back(DrawAt(meshes[i], {float(i), 0, 0}, {i / 10.0f, 0, 0, 1}));
  frame.meshes[4].material.cull = CullMode::Front;
  FrameBatches b;
  b.Build(frame, nullptr, 100, 100);

  ASSERT_EQ(b.meshInstances.size(), frame.meshes.size());
  std::map<std::pair<MeshId, CullMode>, int> seen;
  uint32_t next = 0;
  for (const MeshBatch& batch : b.meshBatches) {
    EXPECT_EQ(batch.first, next);
    next += batch.count;
    EXPECT_EQ(seen[std::make_pair(batch.mesh, batch.cull)]++, 0) << "a (mesh, culling) pair split in two";
    for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
      // The instance carries its own draw's transform and colour.
      const MeshInstanceData& inst = b.meshInstances[i];
      int source = static_cast<int>(inst.model[12]);
      EXPECT_EQ(frame.meshes[source].mesh, batch.mesh);
      EXPECT_EQ(frame.meshes[source].material.cull, batch.cull);
      EXPECT_FLOAT_EQ(inst.color[0], source / 10.0f);
    }
  }
  EXPECT_EQ(next, b.meshInstances.size());
  EXPECT_EQ(b.meshBatches.size(), 4u);  // (1, back), (1, front), (2, back), (3, back)
}

TEST(RenderBatches, TransparentMeshesComeAfterOpaqueOnesFarthestFirst) {
  RenderFrame frame;
  frame.camera.position = {0, 0, -10};  // looking along +z: larger z is farther
  frame.meshes.push_back(DrawAt(4, {0, 0, 3}, {0.3f, 0, 0, 1}, true));
  frame.meshes.push_back(DrawAt(5, {0, 0, 1}, {0.1f, 0, 0, 1}, true));
  frame.meshes.push_back(DrawAt(7, {0, 0, 0}, {0.9f, 0, 0, 1}));
  frame.meshes.push_back(DrawAt(5, {0, 0, 9}, {0.9f, 0, 0, 1}, true));
  frame.meshes.push_back(DrawAt(5, {0, 0, 8}, {0.8f, 0, 0, 1}, true));
  FrameBatches b;
  b.Build(frame, nullptr, 100, 100);

  ASSERT_EQ(b.meshBatches.size(), 4u);
  EXPECT_FALSE(b.meshBatches[0].transparent);
  // z 9 and 8 share a mesh and are neighbours in depth: one batch. z 1 has that mesh too but z 3 lies
  // between, so it gets a batch of its own rather than being drawn out of order.
  EXPECT_EQ(b.meshBatches[1].mesh, 5u);
  EXPECT_EQ(b.meshBatches[1].count, 2u);
  EXPECT_EQ(b.meshBatches[2].mesh, 4u);
  EXPECT_EQ(b.meshBatches[3].mesh, 5u);
  std::vector<float> depths;
  for (size_t i = b.meshBatches[1].first; i < b.meshInstances.size(); ++i)
    depths.push_back(b.meshInstances[i].model[14]);
  EXPECT_EQ(depths, (std::vector<float>{9, 8, 3, 1}));
  EXPECT_FLOAT_EQ(b.meshInstances[b.meshBatches[1].first].color[3], 0.5f);  // alpha of a transparent material
  EXPECT_FLOAT_EQ(b.meshInstances[0].color[3], 1.0f);
}

TEST(RenderBatches, FlatThingsAreGroupedIntoPassesInDrawingOrder) {
  RenderFrame frame;
  frame.camera.clearColorBottom = {1, 1, 1, 1};
  SpriteDraw overlay;
  overlay.layer = SpriteLayer::Overlay;
  overlay.size = {0.1f, 0.1f};  // small: it shares the effects' draw
  frame.sprites.push_back(overlay);
  frame.sprites.push_back(SpriteDraw{});
  frame.ui.RoundedRect({0, 0, 10, 10}, Color::White(), 2);
  frame.shadows.push_back(ShadowDraw{});
  frame.lines.push_back(LineDraw{});
  frame.particles.push_back(ParticleDraw{});
  FrameBatches b;
  b.Build(frame, nullptr, 100, 100);

  std::vector<std::pair<QuadPass, uint32_t>> passes;
  for (const QuadBatch& q : b.quadBatches) passes.push_back({q.pass, q.count});
  // The floor: the sprite, then the shadow in a draw of its own.
  const std::vector<std::pair<QuadPass, uint32_t>> want = {{QuadPass::Background, 1},
                                                           {QuadPass::Floor, 1},
                                                           {QuadPass::Floor, 1},
                                                           {QuadPass::Effects, 3},
                                                           {QuadPass::Ui, 1}};
  EXPECT_EQ(passes, want);
  // Within the effects pass: line, particle, then the overlay sprite.
  const QuadBatch& effects = b.quadBatches[3];
  EXPECT_EQ(b.quadInstances[effects.first].params[0], static_cast<float>(Shape::Line));
  EXPECT_EQ(b.quadInstances[effects.first + 1].params[0], static_cast<float>(Shape::Circle));
}

// The cars' shadows are small soft rounded rectangles: after a sprite of another shape they still get the
// rectangle program, in draws of their own (all of them in one), and nothing after them joins that draw.
TEST(RenderBatches, BlobShadowsAreDrawnApartWithTheRectangleProgram) {
  RenderFrame frame;
  SpriteDraw arrow;
  arrow.shape = Shape::Arrow;
  frame.sprites.push_back(arrow);
  for (int i = 0; i < 3; ++i) {
    ShadowDraw s;
    s.cornerRadius = 0.3f;
    frame.shadows.push_back(s);
  }
  for (const bool apart : {true, false}) {
    FrameBatches b;
    b.lighterBatching = apart;
    b.Build(frame, nullptr, 1080, 2340);
    ASSERT_EQ(b.quadBatches.size(), apart ? 2u : 1u);
    const QuadBatch& shadows = b.quadBatches.back();
    EXPECT_EQ(shadows.count, apart ? 3u : 4u);
    EXPECT_EQ(shadows.rectsOnly, apart);
  }
}

TEST(RenderBatches, InterfaceElementsKeepListOrderWithShadowsUnderneath) {
  RenderFrame frame;
  frame.ui.RoundedRect({0, 0, 10, 10}, {0.1f, 0, 0, 1}, 0);
  UiElement& withShadow = frame.ui.RoundedRect({20, 0, 10, 10}, {0.2f, 0, 0, 1}, 0);
  withShadow.shadowColor = {0, 0, 0, 0.5f};
  frame.ui.Image(7, {40, 0, 10, 10});
  frame.ui.Image(7, {60, 0, 10, 10});
  frame.ui.Circle({85, 5}, 5, {0.3f, 0, 0, 1});
  FrameBatches b;
  b.Build(frame, nullptr, 100, 100);

  ASSERT_EQ(b.quadInstances.size(), 6u);
  std::vector<float> reds;
  for (const QuadInstanceData& q : b.quadInstances) reds.push_back(q.color[0]);
  EXPECT_EQ(reds, (std::vector<float>{0.1f, 0, 0.2f, 1, 1, 0.3f}));
  // Images break the run of untextured quads only where the image changes.
  ASSERT_EQ(b.quadBatches.size(), 3u);
  EXPECT_EQ(b.quadBatches[1].image, 7u);
  EXPECT_EQ(b.quadBatches[1].count, 2u);
  EXPECT_EQ(b.quadBatches[2].image, 0u);
}

// Draws of rounded rectangles alone get the cheaper program; any other quad in a draw needs the full one.
TEST(RenderBatches, ADrawOfRectanglesAloneIsMarkedForTheRectangleProgram) {
  struct Case {
    const char* name;
    std::vector<Shape> shapes;  // interface shapes in list order, one draw
    bool rectsOnly;
  };
  const Case cases[] = {
      {"rectangles", {Shape::Rect, Shape::Rect, Shape::Rect}, true},
      {"a circle among them", {Shape::Rect, Shape::Circle, Shape::Rect}, false},
      {"an icon last", {Shape::Rect, Shape::Rect, Shape::Coin}, false},
      {"an icon first", {Shape::Spark, Shape::Rect}, false},
      {"a glow among them", {Shape::Rect, Shape::Glow, Shape::Rect}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFrame frame;
    float x = 0;
    for (Shape shape : c.shapes) {
      if (shape == Shape::Rect) {
        frame.ui.RoundedRect({x, 0, 10, 10}, Color::White(), 2);
      } else {
        frame.ui.Icon(shape, {x, 0, 10, 10}, Color::White());
      }
      x += 10;
    }
    FrameBatches b;
    b.Build(frame, nullptr, 1000, 1000);  // each shape a ten-thousandth of the screen
    ASSERT_EQ(b.quadBatches.size(), 1u);
    EXPECT_EQ(b.quadBatches[0].count, c.shapes.size());
    EXPECT_EQ(b.quadBatches[0].rectsOnly, c.rectsOnly);
  }
}

// A dimmer over the interface is drawn by the rectangle program, not by the one its neighbours need.
TEST(RenderBatches, BigRectanglesAmongOtherShapesGetDrawsOfTheirOwn) {
  RenderFrame frame;
  frame.ui.Icon(Shape::Coin, {0, 0, 10, 10}, Color::White());
  frame.ui.RoundedRect({0, 0, 5, 5}, Color::White(), 1);      // small: stays with the coin
  frame.ui.RoundedRect({0, 0, 100, 100}, Color::White(), 0);  // the whole screen
  frame.ui.RoundedRect({0, 0, 30, 30}, Color::White(), 0);    // big enough on its own
  frame.ui.Icon(Shape::Star, {0, 0, 10, 10}, Color::White());
  frame.ui.RoundedRect({0, 0, 4, 4}, Color::White(), 0);
  FrameBatches b;
  b.Build(frame, nullptr, 100, 100);

  std::vector<std::pair<bool, uint32_t>> runs;
  for (const QuadBatch& q : b.quadBatches) runs.push_back({q.rectsOnly, q.count});
  const std::vector<std::pair<bool, uint32_t>> want = {{false, 2}, {true, 2}, {false, 2}};
  EXPECT_EQ(runs, want);
}

TEST(RenderBatches, InterfaceRectanglesMapToPixelsWithTheirTopUp) {
  struct Case {
    float rotation;
    Vector3 axisU, axisV;
  };
  // A 40 x 20 rect at (100, 50): centre (120, 60); +v points up the screen (towards smaller y).
  const Case cases[] = {{0, {20, 0, 0}, {0, -10, 0}}, {90, {0, 20, 0}, {10, 0, 0}}};
  for (const Case& k : cases) {
    RenderFrame frame;
    frame.ui.RoundedRect({100, 50, 40, 20}, Color::White(), 4).rotation = k.rotation;
    FrameBatches b;
    b.Build(frame, nullptr, 400, 300);
    ASSERT_EQ(b.quadInstances.size(), 1u);
    const QuadInstanceData& q = b.quadInstances[0];
    EXPECT_FLOAT_EQ(q.center[0], 120);
    EXPECT_FLOAT_EQ(q.center[1], 60);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(q.axisU[i], k.axisU[i], 1e-4f) << k.rotation;
      EXPECT_NEAR(q.axisV[i], k.axisV[i], 1e-4f) << k.rotation;
    }
    EXPECT_FLOAT_EQ(q.axisU[3], 4);  // corner radius
  }
}

TEST(RenderBatches, ALineBecomesACapsuleAcrossTheView) {
  RenderFrame frame;
  frame.camera.rotation = Quaternion::Euler(90, 0, 0);  // looking straight down
  frame.camera.position = {0, 20, 0};
  LineDraw line;
  line.start = {0, 0, 0};
  line.end = {6, 5, 8};  // the climb towards the camera does not show
  line.width = 2;
  frame.lines.push_back(line);
  FrameBatches b;
  b.Build(frame, nullptr, 100, 100);
  ASSERT_EQ(b.quadInstances.size(), 1u);
  const QuadInstanceData& q = b.quadInstances[0];
  // Along the line: half its visible length (10 / 2) plus the round cap (1).
  Vector3 u{q.axisU[0], q.axisU[1], q.axisU[2]}, v{q.axisV[0], q.axisV[1], q.axisV[2]};
  EXPECT_NEAR(u.Magnitude(), 6, 1e-4f);
  EXPECT_NEAR(v.Magnitude(), 1, 1e-4f);
  EXPECT_NEAR(u.y, 0, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(u, v), 0, 1e-4f);
  EXPECT_FLOAT_EQ(q.center[0], 3);
  EXPECT_FLOAT_EQ(q.center[2], 4);
}

TEST(RenderBatches, TextBecomesOneQuadPerVisibleGlyphAndNeedsAFont) {
  FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", &error)) << error;
  RenderFrame frame;
  UiElement& t = frame.ui.Text("Go go", {0, 0, 200, 50}, 30, Color::White());
  t.shadowColor = {0, 0, 0, 0.5f};
  FrameBatches b;
  b.Build(frame, nullptr, 400, 300);
  EXPECT_TRUE(b.quadInstances.empty());
  b.Build(frame, &font, 400, 300);
  // Four letters (the space has no quad), each with a shadow drawn first.
  ASSERT_EQ(b.quadInstances.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b.quadInstances[i].color[3], 0.5f);
    EXPECT_EQ(b.quadInstances[i + 4].color[3], 1.0f);
    EXPECT_EQ(b.quadInstances[i].center[3], static_cast<float>(QuadKind::Glyph));
  }
  // Centred in the box.
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 4; i < 8; ++i) {
    const QuadInstanceData& q = b.quadInstances[i];
    minX = std::min(minX, q.center[0] - q.axisU[0]);
    maxX = std::max(maxX, q.center[0] + q.axisU[0]);
  }
  EXPECT_NEAR((minX + maxX) / 2, 100, 3);
}

TEST(DrawMaterial, ColourPropertiesAreReachedByTheirNames) {
  DrawMaterial m;
  const Color c{0.1f, 0.2f, 0.3f, 0.4f};
  struct Case {
    const char* name;
    Color DrawMaterial::*field;
  };
  const Case cases[] = {{"_Color", &DrawMaterial::color},
                        {"_ColorDim", &DrawMaterial::colorDim},
                        {"_EmisColor", &DrawMaterial::emisColor}};
  for (const Case& k : cases) {
    EXPECT_TRUE(m.SetColor(k.name, c)) << k.name;
    EXPECT_EQ(m.*k.field, c) << k.name;
    EXPECT_EQ(m.FindColor(k.name), &(m.*k.field)) << k.name;
  }
  EXPECT_FALSE(m.SetColor("_MainTex", c));
  EXPECT_EQ(m.FindColor("_color"), nullptr);
}

// Only the inside of a rectangle that is opaque in every part becomes a cover, kept off its rounded,
// smoothed edge, with its place in the list as its depth.
TEST(RenderBatches, OpaqueRectanglesCoverTheirInsidesOnly) {
  struct Case {
    const char* name;
    Color color, bottom;
    UiRect clip;
    float width;
    bool covers;
  };
  const Color opaque{0.5f, 0.5f, 0.5f, 1}, seeThrough{0.5f, 0.5f, 0.5f, 0.9f};
  const Case cases[] = {
      {"opaque", opaque, Color::Clear(), {}, 200, true},
      {"an opaque gradient", opaque, Color::Black(), {}, 200, true},
      {"see-through", seeThrough, Color::Clear(), {}, 200, false},
      {"a gradient to see-through", opaque, seeThrough, {}, 200, false},
      {"clipped", opaque, Color::Clear(), {0, 0, 50, 50}, 200, false},
      {"too small to be worth it", opaque, Color::Clear(), {}, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFrame frame;
    frame.ui.RoundedRect({0, 0, 400, 400}, Color::White(), 0);  // under it
    UiElement& e = frame.ui.RoundedRect({100, 100, c.width, c.width}, c.color, 20);
    e.detailColor = c.bottom;
    e.clip = c.clip;
    FrameBatches b;
    b.Build(frame, nullptr, 400, 400);
    ASSERT_EQ(b.covers.size(), c.covers ? 2u : 1u);  // the rectangle under it is opaque too
    EXPECT_EQ(b.floorCovers, 0u);
    if (!c.covers) continue;
    const QuadInstanceData& cover = b.covers[1];
    EXPECT_FLOAT_EQ(cover.center[0], 200);
    EXPECT_FLOAT_EQ(cover.center[1], 200);
    // At least the rounding and the edge's half pixel inside.
    EXPECT_LE(std::abs(cover.axisU[0]), 100 - 20.5f);
    EXPECT_LE(std::abs(cover.axisV[1]), 100 - 20.5f);
    EXPECT_GE(std::abs(cover.axisU[0]), 100 - 30.0f);
    // Nearer than the first rectangle's cover, as it is drawn later.
    EXPECT_LT(cover.center[3], b.covers[0].center[3]);
    EXPECT_FLOAT_EQ(cover.center[3], QuadDepth(QuadPass::Ui, 1));
  }
}

// What differs between two pictures, as screen rectangles: changed things where they were and where they
// are; nothing for the same picture; the whole screen for anything not worked out piece by piece.
TEST(RenderBatches, ChangedRegionsCoverWhatChangedBeforeAndAfter) {
  MeshRegistry registry;
  const MeshId cube = registry.Add("cube", Meshes::Box({1, 1, 1}));
  auto picture = [&](auto change) {
    RenderFrame f;
    f.camera.position = {0, 10, 0};
    f.camera.rotation = Quaternion::Euler(90, 0, 0);
    f.camera.orthographicSize = 50;  // 10 pixels a unit on a 1000 x 1000 screen
    SpriteDraw tile;
    tile.position = {-30, 0, 30};  // screen (200, 200)
    tile.size = {4, 4};
    f.sprites.push_back(tile);
    f.meshes.push_back(DrawAt(cube, {30, 0, -30}, Color::White()));  // screen (800, 800)
    f.ui.RoundedRect({450, 20, 100, 40}, Color::White(), 8);
    change(f);
    FrameBatches b;
    b.meshes = &registry;
    b.Build(f, nullptr, 1000, 1000);
    return b;
  };
  const FrameBatches before = picture([](RenderFrame&) {});
  struct Case {
    const char* name;
    std::function<void(RenderFrame&)> change;
    std::optional<std::vector<UiRect>> want;  // nullopt: anywhere
  };
  auto contains = [](const UiRect& r, float x0, float y0, float x1, float y1) {
    return r.x <= x0 && r.y <= y0 && r.x + r.width >= x1 && r.y + r.height >= y1;
  };
  // The tile's colour: its own square, blurred edge and all, and no more than a few pixels beyond.
  {
    auto regions =
        picture([](RenderFrame& f) { f.sprites[0].color = Color::Black(); }).ChangedRegions(before);
    ASSERT_TRUE(regions.has_value());
    ASSERT_EQ(regions->size(), 1u);
    EXPECT_TRUE(contains((*regions)[0], 180, 180, 220, 220));
    EXPECT_TRUE(contains({170, 170, 60, 60}, (*regions)[0].x, (*regions)[0].y,
                         (*regions)[0].x + (*regions)[0].width, (*regions)[0].y + (*regions)[0].height));
  }
  // The panel moved far: where it was and where it is, apart.
  {
    auto regions = picture([](RenderFrame& f) { f.ui.elements[0].rect.y = 900; }).ChangedRegions(before);
    ASSERT_TRUE(regions.has_value());
    ASSERT_EQ(regions->size(), 2u);
    EXPECT_TRUE(contains((*regions)[0], 450, 20, 550, 60) || contains((*regions)[1], 450, 20, 550, 60));
    EXPECT_TRUE(contains((*regions)[0], 450, 900, 550, 940) || contains((*regions)[1], 450, 900, 550, 940));
  }
  // The cube turned: its bounds, wherever it reaches.
  {
    auto regions =
        picture([](RenderFrame& f) {
          f.meshes[0].model = Matrix4x4::TRS({30, 0, -30}, Quaternion::Euler(0, 45, 0), Vector3::One());
        }).ChangedRegions(before);
    ASSERT_TRUE(regions.has_value());
    ASSERT_EQ(regions->size(), 1u);
    EXPECT_TRUE(contains((*regions)[0], 793, 793, 807, 807));
  }
  EXPECT_EQ(picture([](RenderFrame&) {}).ChangedRegions(before), std::vector<UiRect>{});
  for (const auto& [name, change] : std::vector<std::pair<const char*, std::function<void(RenderFrame&)>>>{
           {"the camera moved", [](RenderFrame& f) { f.camera.position.x += 1; }},
           {"the light turned", [](RenderFrame& f) { f.lightDirection.x += 0.1f; }},
           {"a sprite added", [](RenderFrame& f) { f.sprites.push_back(f.sprites[0]); }},
           {"a mesh removed", [](RenderFrame& f) { f.meshes.clear(); }},
       }) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(picture(change).ChangedRegions(before).has_value());
  }
}

// Drawn by place, world quads are not clipped by their depths: one wholly beyond the near plane is left out
// as the clipping would, and one reaching across it has the frame drawn without covers.
TEST(RenderBatches, WorldQuadsBeyondTheViewAreLeftOutAndOnesAcrossItDrawWithoutCovers) {
  struct Case {
    const char* name;
    float height;  // of a tile lying flat under a camera 20 units up, looking down
    size_t quads;
    bool depthOrdered;
  };
  const Case cases[] = {
      {"in view", 0, 1, true},
      {"behind the camera", 30, 0, true},
      {"at the near plane", 19.75f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFrame frame;
    frame.camera.rotation = Quaternion::Euler(90, 0, 0);
    frame.camera.position = {0, 20, 0};
    frame.camera.farClipPlane = 100;
    SpriteDraw tile;
    tile.position = {0, c.height, 0};
    frame.sprites.push_back(tile);
    FrameBatches b;
    b.Build(frame, nullptr, 100, 100);
    EXPECT_EQ(b.quadInstances.size(), c.quads);
    EXPECT_EQ(b.depthOrdered, c.depthOrdered);
  }
}

// Batched for a region, only what reaches into it is drawn.
TEST(RenderBatches, ARegionKeepsOnlyWhatReachesIntoIt) {
  RenderFrame frame;
  frame.ui.RoundedRect({0, 0, 100, 100}, Color::White(), 0);
  frame.ui.RoundedRect({500, 500, 100, 100}, Color::White(), 0);
  frame.ui.RoundedRect({90, 90, 20, 20}, Color{1, 0, 0, 1}, 0);
  FrameBatches b;
  const UiRect region{0, 0, 120, 120};
  b.Build(frame, nullptr, 1000, 1000, &region);
  std::vector<float> reds;
  for (const QuadInstanceData& q : b.quadInstances) reds.push_back(q.color[1]);
  EXPECT_EQ(reds, (std::vector<float>{1, 0}));
}

}  // namespace
}  // namespace cc
