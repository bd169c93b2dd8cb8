// The game's shapes, drawn offscreen: every one the enum names has a branch of its own in the shader.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "art/IconShader.h"
#include "platform/OffscreenContext.h"
#include "platform/Renderer.h"

namespace cc {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSize = 48;

// Searches the shader source for exact text: a define giving each shape its enum value, and a
// comparison that uses this define. A change of spacing there fails the test even if the shader
// draws the same.
TEST(IconShader, NamesEveryShapeOnlyThroughItsDefine) {
  const std::string source = IconShaderSource();
  for (const ArtShapeName& s : kArtShapeNames) {
    const std::string define = "SHAPE_" + std::string(s.name);
    EXPECT_NE(source.find("#define " + define + " " + std::to_string(static_cast<int>(s.shape)) + "\n"),
              std::string::npos)
        << s.name;
    EXPECT_NE(source.find("shape == " + define), std::string::npos) << s.name << " has no branch";
  }
  // A number written straight into a comparison would not follow the enum when its values change.
  for (char digit = '0'; digit <= '9'; ++digit)
    EXPECT_EQ(source.find(std::string("shape == ") + digit), std::string::npos) << "a bare shape number";
}

// Each shape inks the middle of its square, and no two shapes draw the same picture.
TEST(IconShader, EveryShapeDrawsAPictureOfItsOwn) {
  // Declared before the renderer, so it is destroyed after it.
  OffscreenContext context;
  Renderer renderer;
  const ShapeArt art = GameShapeArt();
  std::string error;
  ASSERT_TRUE(context.Create(kSize, kSize, 0, &error)) << error;
  ASSERT_TRUE(renderer.Init({kFontPath, nullptr, nullptr, &art}, &error)) << error;
  renderer.Resize(kSize, kSize);
  std::set<std::vector<uint8_t>> pictures;
  for (const ArtShapeName& s : kArtShapeNames) {
    RenderFrame frame;
    frame.camera.clearColor = Color::Black();
    frame.ui.Icon(s.shape, {0, 0, kSize, kSize}, {1.0f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1});
    renderer.Draw(frame);
    std::vector<uint8_t> pixels = context.ReadPixels();
    int inked = 0;
    // A pixel is four bytes, of which the fourth is left out. It counts as inked when its three
    // colour bytes ORed together exceed 16, which the black background does not.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
      inked += (pixels[i] | pixels[i + 1] | pixels[i + 2]) > 16;
    // 48 * 48 / 20 is 115 in whole numbers, so at least 116 of the 2304 pixels must be inked.
    EXPECT_GT(inked, kSize * kSize / 20) << s.name << " draws (almost) nothing";
    // insert reports false when the same picture is already in the set, so only pixel-for-pixel
    // equality counts as looking alike.
    EXPECT_TRUE(pictures.insert(std::move(pixels)).second) << s.name << " looks like another shape";
  }
}

}  // namespace
}  // namespace cc
