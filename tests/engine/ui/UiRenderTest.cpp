/*
 * Checks how AppendUiDrawList turns draw items into the elements of a layer. Each test fills in
 * items, appends them to an empty layer and reads the elements back by index, which relies on
 * their order being kept. The font, image registry and art are optional helpers, passed only where
 * a test needs them. The log is shared between tests, so the one that counts messages clears it
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "render/Font.h"
#include "render/Meshes.h"
#include "render/ShapeArt.h"
#include "ui/UiRender.h"

namespace cc {
namespace {

// Sets only what an image needs; the tests change the other fields afterwards, mostly through
// list.back().
UiDrawItem ImageItem(std::string shape, Rect r) {
  UiDrawItem item;
  item.kind = UiDrawKind::Image;
  item.shape = std::move(shape);
  item.rect = r;
  return item;
}

// The interface asks the art it is given for the names that are no primitive.
TEST(UiRenderTest, NamesThatAreNoPrimitiveComeFromTheArt) {
  Log::SetQuiet(true);
  ShapeArt art;
  // The finder's contract: return false and leave both outputs alone for an unknown name, or set
  // shape and variant and return true. "Circle" is refused here too, yet still becomes a circle
  // because it is a primitive.
  art.findSprite = [](std::string_view name, Shape& shape, int& variant) {
    if (name != "badge_3") return false;
    shape = Shape::Star;
    variant = 3;
    return true;
  };
  UiLayer layer;
  AppendUiDrawList({ImageItem("badge_3", {0, 0, 10, 10}), ImageItem("Circle", {0, 0, 10, 10}),
                    ImageItem("badge_4", {0, 0, 10, 10})},
                   layer, nullptr, nullptr, &art);
  ASSERT_EQ(layer.elements.size(), 3u);
  EXPECT_EQ(layer.elements[0].shape, Shape::Star);
  EXPECT_EQ(layer.elements[0].variant, 3);
  EXPECT_EQ(layer.elements[1].shape, Shape::Circle);
  EXPECT_EQ(layer.elements[2].shape, Shape::Rect);  // unknown to both: a rectangle
}

TEST(UiRenderTest, ItemsBecomeElementsInOrderWithTheRenderersTurnDirection) {
  Log::SetQuiet(true);
  // Messages left by earlier tests would otherwise be counted in the report check below.
  Log::Clear();
  ImageRegistry images;
  ImageId flag = images.Add("flag_fr", 1, 1, {255, 255, 255, 255});
  UiDrawList list;
  list.push_back(ImageItem("ring", {10, 20, 100, 100}));
  list.back().thickness = 8;
  list.back().rotation = 30;
  list.back().clipped = true;
  list.back().clip = {0, 0, 50, 50};
  list.push_back(ImageItem("flag_fr", {0, 0, 60, 40}));
  list.back().cornerRadius = 6;
  // The same unknown name comes twice on purpose: both items must still yield an element, but only
  // one message.
  list.push_back(ImageItem("no_such_picture", {0, 0, 10, 10}));
  list.push_back(ImageItem("no_such_picture", {0, 0, 10, 10}));

  UiLayer layer;
  AppendUiDrawList(list, layer, nullptr, &images);
  ASSERT_EQ(layer.elements.size(), 4u);
  const UiElement& ring = layer.elements[0];
  EXPECT_EQ(ring.kind, UiKind::Shape);
  EXPECT_EQ(ring.shape, Shape::Ring);
  EXPECT_EQ(ring.thickness, 8);
  EXPECT_EQ(ring.rotation, -30);  // counter-clockwise on screen is negative for the renderer
  EXPECT_EQ(ring.clip.width, 50);
  EXPECT_EQ(layer.elements[1].kind, UiKind::Image);
  EXPECT_EQ(layer.elements[1].image, flag);
  EXPECT_EQ(layer.elements[1].cornerRadius, 6);
  EXPECT_EQ(layer.elements[2].shape, Shape::Rect);
  // The ring keeps its clip while the flag after it has none, so a clip does not carry over to the
  // next item.
  EXPECT_EQ(layer.elements[0].clip.width, 50);
  EXPECT_EQ(layer.elements[1].clip.width, 0);  // no clip
  // The unknown name is reported once.
  int reports = 0;
  for (const std::string& line : Log::Lines())
    if (line.find("\"no_such_picture\"") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  Log::SetQuiet(false);
}

TEST(UiRenderTest, LinearFillsOfUnturnedImagesBecomeClips) {
  // A negative width in clip is a marker of this table alone, meaning that no element is expected.
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    UiRect clip;  // width 0: none; negative width: the element is dropped
  };
  // Rectangles are in top-left pixels. A quarter of 400 is 100 wide: from the left it starts at x
  // = 100, from the right at 100 + 400 - 100 = 400. Vertical origin 0 fills from the bottom, so
  // half of 100 starts at y = 200 + 50 = 250. Radial and unfilled images get no clip, even with an
  // amount of 0.3.
  const std::vector<Case> cases = {
      {FillMethod::Horizontal, 0, 0.25f, {100, 200, 100, 100}},
      {FillMethod::Horizontal, 1, 0.25f, {400, 200, 100, 100}},
      {FillMethod::Vertical, 0, 0.5f, {100, 250, 400, 50}},
      {FillMethod::Vertical, 1, 0.5f, {100, 200, 400, 50}},
      {FillMethod::Horizontal, 0, 0, {0, 0, -1, 0}},
      {FillMethod::Radial360, 0, 0.3f, {0, 0, 0, 0}},
      {FillMethod::None, 0, 0.3f, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " "
                                    << c.amount);
    UiDrawItem item = ImageItem("", {100, 200, 400, 100});
    item.fillMethod = c.method;
    item.fillOrigin = c.origin;
    item.fillAmount = c.amount;
    UiLayer layer;
    AppendUiDrawList({item}, layer);
    if (c.clip.width < 0) {
      EXPECT_TRUE(layer.elements.empty());
      // There is no element to look at, so the size check and the clip comparison below must be
      // skipped.
      continue;
    }
    ASSERT_EQ(layer.elements.size(), 1u);
    const UiRect& got = layer.elements[0].clip;
    EXPECT_FLOAT_EQ(got.x, c.clip.x);
    EXPECT_FLOAT_EQ(got.y, c.clip.y);
    EXPECT_FLOAT_EQ(got.width, c.clip.width);
    EXPECT_FLOAT_EQ(got.height, c.clip.height);
  }
}

TEST(UiRenderTest, UpperAndLowerTextsSitAtTheTopAndBottomOfTheirBox) {
  FontAtlas font;
  std::string error;
  // The test needs this font file on the machine; without it nothing below can be measured, so the
  // test stops here.
  ASSERT_TRUE(font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", &error)) << error;
  // The expected values are derived from the measured height instead of being written as fixed
  // pixels. The block must be lower than the 200 pixel box, or top and bottom alignment would not
  // move it off the centre.
  float blockH = font.Layout("Level 12", 40).height;
  ASSERT_GT(blockH, 0);
  ASSERT_LT(blockH, 200);
  struct Case {
    TextAnchor anchor;
    float rotation;
    Vector2 centre;  // expected centre of the element's box (top-left pixels)
    float height;
  };
  // The box runs from y = 100 to 300. With a block 40 high, top is 120, bottom is 280, and half,
  // the shift from the box's centre, is 80.
  const float top = 100 + blockH / 2, bottom = 300 - blockH / 2, half = 100 - blockH / 2;
  const std::vector<Case> cases = {
      {TextAnchor::UpperLeft, 0, {300, top}, blockH},
      {TextAnchor::MiddleRight, 0, {300, 200}, 200},
      {TextAnchor::LowerCenter, 0, {300, bottom}, blockH},
      // Turned a quarter counter-clockwise, the element's top faces the screen's left.
      {TextAnchor::UpperCenter, 90, {300 - half, 200}, blockH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.anchor) << " turned " << c.rotation);
    UiDrawItem item;
    item.kind = UiDrawKind::Text;
    item.text = "Level 12";
    item.fontSize = 40;
    item.alignment = c.anchor;
    item.rotation = c.rotation;
    item.rect = {100, 100, 400, 200};
    UiLayer layer;
    AppendUiDrawList({item}, layer, &font);
    ASSERT_EQ(layer.elements.size(), 1u);
    const UiElement& e = layer.elements[0];
    EXPECT_NEAR(e.rect.Center().x, c.centre.x, 1e-3f);
    EXPECT_NEAR(e.rect.Center().y, c.centre.y, 1e-3f);
    EXPECT_NEAR(e.rect.height, c.height, 1e-3f);
    // The width stays that of the box for every anchor, so left or right alignment does not show
    // in the rectangle, and the centre's x is 300 in each unturned case.
    EXPECT_EQ(e.rect.width, 400);
  }
}

}  // namespace
}  // namespace cc
