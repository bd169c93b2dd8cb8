// Draws small frames offscreen and reads the pixels back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "BoardSample.h"
#include "art/GameArt.h"
#include "platform/OffscreenContext.h"
#include "platform/Renderer.h"
#include "render/RenderBatches.h"

namespace cc {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Every probe position below is worked out for this size, so changing it moves the expected edges.
constexpr int kW = 128, kH = 64;

struct Rgb {
  int r, g, b;
};

// One context and one renderer serve the whole suite, made once and reused. Each test builds its
// own RenderFrame, passes it to Draw and probes the copy of the pixels that Draw leaves in
// pixels_.
class RendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    context_ = new OffscreenContext;
    renderer_ = new Renderer;
    std::string error;
    // A failed assertion here only returns from this function, leaving a renderer that is not
    // initialized; SetUp catches that and fails each test before its body runs.
    ASSERT_TRUE(context_->Create(kW, kH, 0, &error)) << error;
    // The sample board and several cases draw the game's icons. Set up as the page does: the shaders are
    // started first and finished by Init (the other shells call Init alone, which does both).
    const RendererOptions options{kFontPath, nullptr, nullptr, &art_};
    renderer_->Prepare(options);
    ASSERT_TRUE(renderer_->Init(options, &error)) << error;
    renderer_->Resize(kW, kH);
  }
  static void TearDownTestSuite() {
    delete renderer_;  // needs the context still current
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_ && renderer_->initialized());
    // The renderer's calls go to whichever context is current, so the shared one is made current
    // before each test, in case another took its place.
    context_->MakeCurrent();
  }

  // A camera at z = -20 looking along +z, 10 units tall, and a black background.
  static RenderFrame SideFrame() {
    RenderFrame f;
    f.camera.position = {0, 5, -20};
    // Half the view's height: 10 units over 64 rows make 6.4 pixels a unit, and the 128 columns
    // show 20 units. The world point (0, 5) lands on pixel (64, 32).
    f.camera.orthographicSize = 5;
    f.camera.clearColor = Color::Black();
    return f;
  }
  void Draw(const RenderFrame& f) {
    renderer_->Draw(f);
    // Read back at once, so At sees this frame until the next Draw replaces it.
    pixels_ = context_->ReadPixels();
  }
  Rgb At(int x, int y) const {
    // Four bytes a pixel, rows from the top: At(64, 32) starts at byte (32 * 128 + 64) * 4 =
    // 16640. Nothing checks the range, so x must stay below kW, y below kH, and Draw must have run
    // first.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static void ExpectColor(Rgb got, Color want, const char* what) {
    // Colours run from 0 to 1 and bytes from 0 to 255, so the tolerance absorbs rounding: a wanted
    // 0.5 is 127.5 and accepts 125 to 130.
    EXPECT_NEAR(got.r, want.r * 255, 2.5) << what;
    EXPECT_NEAR(got.g, want.g * 255, 2.5) << what;
    EXPECT_NEAR(got.b, want.b * 255, 2.5) << what;
  }

  // The renderer's options hold the address of this, so it is static and outlives the renderer.
  static inline const ShapeArt art_ = GameShapeArt();
  static OffscreenContext* context_;
  static Renderer* renderer_;
  std::vector<uint8_t> pixels_;
};
OffscreenContext* RendererTest::context_ = nullptr;
Renderer* RendererTest::renderer_ = nullptr;

// Pixels (of RGBA8 pictures of one size) that differ: a readable count rather than two dumps of bytes.
int PixelsDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0;
  return n;
}

// An unrotated cube centred on the position, with edges of the given size in world units. In
// SideFrame's view a size of 4 covers about 26 pixels.
MeshDraw Cube(Vector3 position, float size, const DrawMaterial& m) {
  return {BuiltinMesh::Cube, Matrix4x4::TRS(position, Quaternion::Identity(), {size, size, size}), m};
}

TEST_F(RendererTest, ToonFacesShowTheMainColourLitAndTheShadeColourTurnedAway) {
  const Color main{0.9f, 0.3f, 0.2f}, dim{0.3f, 0.1f, 0.5f}, emission{0.3f, 0.1f, 0.0f};
  struct Case {
    const char* name;
    // Points from the surface towards the light: (0, 0, -1) matches the normal of the face the
    // camera sees, so that face is lit.
    Vector3 light;
    Shading shading;
    Color emis;
    Color want;
  };
  // The cube's face towards the camera has normal -z.
  const Case cases[] = {
      {"lit", {0, 0, -1}, Shading::Toon, Color::Clear(), main},
      {"turned away", {0, 0, 1}, Shading::Toon, Color::Clear(), dim},
      {"unlit ignores the light", {0, 0, 1}, Shading::Unlit, Color::Clear(), main},
      {"emission adds", {0, 0, 1}, Shading::Toon, emission, dim + emission},
  };
  for (const Case& k : cases) {
    RenderFrame f = SideFrame();
    f.lightDirection = k.light;
    DrawMaterial m;
    m.color = main;
    m.colorDim = dim;
    m.shading = k.shading;
    m.emisColor = k.emis;
    f.meshes.push_back(Cube({0, 5, 0}, 4, m));
    Draw(f);
    ExpectColor(At(kW / 2, kH / 2), k.want, k.name);
    // The cube reaches about 13 pixels from the centre, so this corner must still show the
    // background.
    ExpectColor(At(4, 4), Color::Black(), k.name);
  }
}

// The overdraw count: a screen-wide rectangle and one over its left half are 1.5 fragments a pixel when the
// half lets the whole show through; opaque, it hides the whole's fragments under its inside, and the picture
// is the one drawn without hiding. The clear is none.
TEST_F(RendererTest, TheOverdrawCountAddsEveryFragmentDrawnAndHiddenOnesAreNotDrawn) {
  RendererOptions options{kFontPath, nullptr, nullptr, &art_};
  options.hideCovered = false;
  Renderer everything;
  std::string error;
  ASSERT_TRUE(everything.Init(options, &error)) << error;
  everything.Resize(kW, kH);
  for (const float alpha : {0.5f, 1.0f}) {
    SCOPED_TRACE(alpha);
    RenderFrame f = SideFrame();
    f.ui.RoundedRect({0, 0, kW, kH}, Color::White(), 0);
    f.ui.RoundedRect({0, 0, kW / 2, kH}, Color{1, 0, 0, alpha}, 4);
    everything.SetOverdrawCounting(true);
    everything.Draw(f);
    EXPECT_NEAR(everything.FragmentsPerPixel(), 1.5, 0.05);
    everything.Draw(f);
    const std::vector<uint8_t> want = context_->ReadPixels();
    renderer_->SetOverdrawCounting(true);
    renderer_->Draw(f);
    const double fragments = renderer_->FragmentsPerPixel();
    if (alpha < 1) {
      EXPECT_NEAR(fragments, 1.5, 0.05);
    } else {
      // The whole is drawn only along the half's rounded, smoothed edge.
      EXPECT_LT(fragments, 1.25);
      EXPECT_GE(fragments, 1.0);
    }
    renderer_->Draw(f);
    EXPECT_EQ(PixelsDiffering(context_->ReadPixels(), want), 0);
    renderer_->Draw(RenderFrame{});
    EXPECT_NEAR(renderer_->FragmentsPerPixel(), 0.0, 1e-9);
    renderer_->SetOverdrawCounting(false);
    everything.SetOverdrawCounting(false);
  }
}

// Hiding what opaque layers cover (the interface's and the floor's rectangles, the opaque meshes drawn first)
// leaves the sample board's picture as it was.
TEST_F(RendererTest, HidingCoveredFragmentsKeepsThePicture) {
  RendererOptions options{kFontPath, nullptr, nullptr, &art_};
  options.hideCovered = false;
  Renderer everything;
  std::string error;
  ASSERT_TRUE(everything.Init(options, &error)) << error;
  everything.Resize(kW, kH);
  sample::CarMeshes meshes = sample::CarMeshes::Register(MeshRegistry::Shared());
  RenderFrame f;
  sample::BuildBoardFrame(f, meshes, {kW, kH, 68, 0.4f});
  everything.Draw(f);
  const std::vector<uint8_t> want = context_->ReadPixels();
  Draw(f);
  EXPECT_EQ(PixelsDiffering(pixels_, want), 0);
}

// Retained, a renderer draws again only where the frame changed, over the last picture the target kept: the
// pictures are the ones a fresh draw makes.
TEST_F(RendererTest, ARetainedRendererDrawsOnlyTheChangesAndEndsWithTheSamePicture) {
  sample::CarMeshes meshes = sample::CarMeshes::Register(MeshRegistry::Shared());
  std::vector<RenderFrame> frames;
  for (const float t : {0.0f, 0.05f, 0.1f, 0.6f}) {
    RenderFrame f;
    sample::BuildBoardFrame(f, meshes, {kW, kH, 68, t});
    frames.push_back(f);
  }
  frames.push_back(frames.back());
  frames.back().ui.RoundedRect({10, 10, 20, 8}, Color{0, 1, 0, 1}, 3);  // something new: drawn whole
  frames.push_back(frames.back());
  frames.back().ui.elements.back().rect.x += 40;  // and moved: where it was and where it is
  {
    Renderer retained;
    std::string error;
    ASSERT_TRUE(retained.Init({kFontPath, nullptr, nullptr, &art_}, &error)) << error;
    retained.Resize(kW, kH);
    retained.SetRetained(true);
    // Drawn one after the other, as a window does; compared afterwards, as nothing else may draw between.
    std::vector<std::vector<uint8_t>> got;
    std::vector<int> regions;
    for (const RenderFrame& f : frames) {
      retained.Draw(f);
      got.push_back(context_->ReadPixels());
      regions.push_back(retained.stats().regions);
    }
    // The first is drawn whole, and so is the one with the new rectangle; the move only in part.
    EXPECT_EQ(regions.front(), 0);
    EXPECT_EQ(regions[4], 0);
    EXPECT_GE(regions.back(), 1);
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(i);
      Draw(frames[i]);
      EXPECT_EQ(PixelsDiffering(got[i], pixels_), 0);
    }
  }
}

TEST_F(RendererTest, OnlyTheOutsideOfASurfaceIsDrawn) {
  struct Case {
    const char* name;
    Vector3 camera;
    float pitch;
    bool visible;
  };
  // A pitch of 90 looks straight down and -90 straight up, so the same disc is seen from its front
  // and then from its back, where only the background may show.
  const Case cases[] = {{"disc seen from above", {0, 20, 0}, 90, true},
                        {"disc seen from below", {0, -20, 0}, -90, false}};
  for (const Case& k : cases) {
    RenderFrame f;
    f.camera.position = k.camera;
    f.camera.rotation = Quaternion::Euler(k.pitch, 0, 0);
    f.camera.orthographicSize = 5;
    f.camera.clearColor = Color::Black();
    DrawMaterial m;
    m.color = {0, 1, 0};
    m.shading = Shading::Unlit;
    f.meshes.push_back({BuiltinMesh::Disc, Matrix4x4::TRS({}, Quaternion::Identity(), {8, 1, 8}), m});
    Draw(f);
    ExpectColor(At(kW / 2, kH / 2), k.visible ? Color{0, 1, 0} : Color::Black(), k.name);
  }
}

TEST_F(RendererTest, NearerMeshesHideFartherOnesWhateverTheListOrder) {
  for (bool nearFirst : {true, false}) {
    RenderFrame f = SideFrame();
    DrawMaterial nearM, farM;
    nearM.shading = farM.shading = Shading::Unlit;
    nearM.color = {1, 0, 0};
    farM.color = {0, 0, 1};
    // The near cube spans 6.4 pixels either side of the centre and the far one 19.2, so the probe
    // 12 pixels to the right meets only the far one.
    MeshDraw nearD = Cube({0, 5, -2}, 2, nearM), farD = Cube({0, 5, 3}, 6, farM);
    f.meshes = nearFirst ? std::vector<MeshDraw>{nearD, farD} : std::vector<MeshDraw>{farD, nearD};
    Draw(f);
    ExpectColor(At(kW / 2, kH / 2), {1, 0, 0}, nearFirst ? "near listed first" : "near listed last");
    ExpectColor(At(kW / 2 + 12, kH / 2), {0, 0, 1}, "the far cube around it");
  }
}

TEST_F(RendererTest, RoundedRectanglesFillInsideTheirCornersAndOutline) {
  RenderFrame f = SideFrame();
  UiElement& r = f.ui.RoundedRect({8, 8, 48, 48}, {1, 1, 0}, 16);
  r.outlineWidth = 4;
  r.outlineColor = {0, 0, 1};
  Draw(f);
  struct Probe {
    int x, y;
    Color want;
    const char* what;
  };
  // The rectangle covers 8 to 56 both ways. Its corner arc is centred on (24, 24) with radius 16,
  // and (10, 10) lies about 19 away, so it is cut off. The outline takes the outer 4 pixels, 8 to
  // 12, which holds x = 9 but not x = 14.
  const Probe probes[] = {
      {32, 32, {1, 1, 0}, "inside"},           {2, 2, Color::Black(), "outside"},
      {10, 10, Color::Black(), "cut corner"},  {9, 32, {0, 0, 1}, "outline band"},
      {14, 32, {1, 1, 0}, "past the outline"}, {60, 32, Color::Black(), "beyond the right edge"},
  };
  for (const Probe& p : probes) ExpectColor(At(p.x, p.y), p.want, p.what);
}

// Rounded rectangles have a program of their own; the shapes around them must still draw, in list order.
TEST_F(RendererTest, RectanglesAndOtherShapesBothDrawWhereTheyAreListed) {
  RenderFrame f = SideFrame();
  f.ui.RoundedRect({0, 0, 40, 64}, {1, 0, 0}, 0);
  // The coin's box starts at 32, overlapping the first rectangle by 8 columns, so the probe at
  // (36, 4) finds red in the box's corner, outside the round shape.
  f.ui.Icon(Shape::Coin, {32, 0, 64, 64}, {0, 1, 0}, {0, 0, 1});
  f.ui.RoundedRect({96, 0, 32, 64}, {1, 1, 0}, 0);
  f.ui.Icon(Shape::Cross, {96, 16, 32, 32}, {0, 1, 1});
  Draw(f);
  ExpectColor(At(8, 32), {1, 0, 0}, "the rect before the coin");
  ExpectColor(At(64, 14), {0, 1, 0}, "the coin's face");
  ExpectColor(At(64, 61), {0, 0, 1}, "the coin's rim, below its face");
  ExpectColor(At(36, 4), {1, 0, 0}, "the rect beside the round coin");
  ExpectColor(At(124, 4), {1, 1, 0}, "the rect after the coin");
  ExpectColor(At(112, 32), {0, 1, 1}, "the cross over the last rect");
}

TEST_F(RendererTest, TheInterfaceCoversTheWorldAndLaterElementsCoverEarlierOnes) {
  RenderFrame f = SideFrame();
  DrawMaterial m;
  m.shading = Shading::Unlit;
  m.color = {0, 0, 1};
  // 30 units is more than the 20 by 10 in view, so the mesh fills the screen and any gap in the
  // interface would show blue.
  f.meshes.push_back(Cube({0, 5, 0}, 30, m));
  f.ui.RoundedRect({0, 0, 80, 64}, {1, 0, 0}, 0);
  // Overlaps the first rectangle from x = 40 to 80, which is where the probe at x = 60 tells the
  // order.
  f.ui.RoundedRect({40, 0, 88, 64}, {0, 1, 0}, 0);
  Draw(f);
  ExpectColor(At(20, 32), {1, 0, 0}, "first rect over the mesh");
  ExpectColor(At(60, 32), {0, 1, 0}, "second rect over the first");
  ExpectColor(At(100, 32), {0, 1, 0}, "second rect alone");
}

TEST_F(RendererTest, TextInksOnlyItsOwnBoxAndSitsInItsMiddle) {
  RenderFrame f = SideFrame();
  f.ui.Text("Level 1", {0, 0, 64, 64}, 18, Color::White());
  Draw(f);
  int inside = 0, outside = 0;
  // Sum of the rows of the inked pixels; divided by their count it gives the text's mean height,
  // which should be near row 32, the middle of the box.
  double rows = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (At(x, y).r > 128) {
        (x < 64 ? inside : outside)++;
        rows += y;
      }
  EXPECT_GT(inside, 40);
  EXPECT_EQ(outside, 0);
  // The max avoids dividing by zero when no pixel was inked.
  EXPECT_NEAR(rows / std::max(inside, 1), 32, 4);
}

TEST_F(RendererTest, AdditiveParticlesAddLightAndOthersCoverIt) {
  for (bool additive : {true, false}) {
    RenderFrame f = SideFrame();
    f.camera.clearColor = {0.25f, 0.25f, 0.25f};
    ParticleDraw p;
    p.position = {0, 5, 0};
    p.size = 6;
    p.color = {0.25f, 0.25f, 0.25f};
    p.additive = additive;
    f.particles.push_back(p);
    Draw(f);
    // Adding gives 0.25 + 0.25 = 0.5, while covering replaces the background and stays at 0.25.
    ExpectColor(At(kW / 2, kH / 2), additive ? Color{0.5f, 0.5f, 0.5f} : Color{0.25f, 0.25f, 0.25f},
                additive ? "additive" : "covering");
  }
}

TEST_F(RendererTest, TransparentMeshesBlendOverWhatIsBehindThem) {
  RenderFrame f = SideFrame();
  DrawMaterial back, glass;
  back.shading = glass.shading = Shading::Unlit;
  back.color = {0, 0, 1};
  glass.color = {1, 0, 0};
  glass.transparent = true;
  glass.alpha = 0.5f;
  // Listed first and nearer: it must still be drawn after the opaque cube behind it.
  f.meshes.push_back(Cube({0, 5, -3}, 3, glass));
  f.meshes.push_back(Cube({0, 5, 2}, 6, back));
  Draw(f);
  // With alpha 0.5 the result is half of red plus half of blue. Blended before the blue cube was
  // there, the glass would have mixed with the black background instead.
  ExpectColor(At(kW / 2, kH / 2), {0.5f, 0, 0.5f}, "half red over blue");
  // The glass ends 9.6 pixels from the centre and the blue cube 19.2, so 14 is past one and still
  // on the other.
  ExpectColor(At(kW / 2 + 14, kH / 2), {0, 0, 1}, "blue beside the glass");
}

TEST_F(RendererTest, ImagesShowTheirTopRowAtTheTopAndClippingCutsElements) {
  // 2 x 2 image: top row red, green; bottom row blue, white.
  ImageRegistry& images = ImageRegistry::Shared();
  // Four bytes a pixel, top row first, so 2 x 2 x 4 = 16 bytes. Drawn at 64 x 64, each pixel
  // becomes a 32-pixel quadrant, and the probes sit near the outer corners, away from where the
  // colours meet.
  ImageId id = images.Add("test.quadrants", 2, 2,
                          {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  RenderFrame f = SideFrame();
  f.ui.Image(id, {0, 0, 64, 64});
  UiElement& clipped = f.ui.RoundedRect({64, 0, 64, 64}, {1, 1, 0}, 0);
  // Keeps only x from 64 to 96 of a rectangle that runs to 128, so x = 80 is drawn and x = 112 is
  // not.
  clipped.clip = {64, 0, 32, 64};
  Draw(f);
  ExpectColor(At(8, 8), {1, 0, 0}, "top left");
  ExpectColor(At(56, 8), {0, 1, 0}, "top right");
  ExpectColor(At(8, 56), {0, 0, 1}, "bottom left");
  ExpectColor(At(56, 56), {1, 1, 1}, "bottom right");
  ExpectColor(At(80, 32), {1, 1, 0}, "inside the clip");
  ExpectColor(At(112, 32), Color::Black(), "clipped away");
}

TEST_F(RendererTest, TheBackgroundRunsFromTheTopColourToTheBottomColour) {
  RenderFrame f = SideFrame();
  f.camera.clearColor = {1, 0, 0};
  f.camera.clearColorBottom = {0, 0, 1};
  Draw(f);
  Rgb top = At(kW / 2, 0), bottom = At(kW / 2, kH - 1);
  // The limits leave 10 levels of room, since the centres of the first and last rows lie slightly
  // inside the ends of the blend.
  EXPECT_GT(top.r, 245);
  EXPECT_LT(top.b, 10);
  EXPECT_GT(bottom.b, 245);
  EXPECT_LT(bottom.r, 10);
}

TEST_F(RendererTest, TheSampleBoardIsDrawnWithTheBatchedDrawCalls) {
  MeshRegistry& registry = MeshRegistry::Shared();
  sample::CarMeshes meshes = sample::CarMeshes::Register(registry);
  RenderFrame f;
  sample::BuildBoardFrame(f, meshes, {kW, kH, 68, 0});
  Draw(f);
  FrameBatches b;
  b.meshes = &registry;  // as the renderer's, which knows the meshes' bounds
  b.Build(f, &renderer_->font(), kW, kH);
  EXPECT_EQ(static_cast<size_t>(renderer_->stats().drawCalls), b.DrawCalls());
  EXPECT_LE(renderer_->stats().drawCalls, 60);
  EXPECT_EQ(renderer_->stats().meshInstances, static_cast<int>(f.meshes.size()));
}

TEST_F(RendererTest, ScreenshotsAreWrittenAsPngOrNameTheFileTheyCouldNotWrite) {
  RenderFrame f = SideFrame();
  Draw(f);
  std::string path = ::testing::TempDir() + "renderer_test.png";
  std::string error;
  ASSERT_TRUE(context_->WritePng(path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
  // then width at byte 16 and height at byte 20. So 24 bytes are enough, and a shorter file fails
  // the stream check.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_TRUE(in);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
  auto be32 = [&](int at) {
    // PNG stores numbers with the highest byte first, so a width of 128 is the bytes 0, 0, 0, 128.
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  EXPECT_EQ(be32(16), kW);
  EXPECT_EQ(be32(20), kH);
  std::remove(path.c_str());

  EXPECT_FALSE(context_->WritePng("/nonexistent/dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos) << error;
}

TEST(RendererInit, AMissingFontFailsWithItsPath) {
  // Declared before the renderer so that it is destroyed after it, as the renderer's cleanup needs
  // a context. This test stays out of the fixture because it needs a renderer whose Init fails.
  OffscreenContext context;
  std::string error;
  ASSERT_TRUE(context.Create(16, 16, 0, &error)) << error;
  Renderer r;
  EXPECT_FALSE(r.Init({"/nonexistent/font.ttf"}, &error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
  EXPECT_FALSE(r.initialized());
}

}  // namespace
}  // namespace cc
