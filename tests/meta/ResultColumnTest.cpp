// The result screen's column: the result card, the ranking card and the next-match buttons stacked in
// order, never overlapping, inside the screen on every height, the cards shrinking on a short one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "meta/ResultColumn.h"
#include "support/UiTestKit.h"

namespace cc::test {
namespace {

struct Shape {
  const char* name;
  int width, height;
  float scale;  // of the cards: 1 while they fit, down to 0.6
  friend std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.name; }
};

class ResultColumnLayout : public UiFixture, public testing::WithParamInterface<Shape> {};

TEST_P(ResultColumnLayout, StacksThePartsInOrderInsideTheScreen) {
  const Shape s = GetParam();
  Screen::SetSize(s.width, s.height);
  Canvas* canvas = MakeCanvas("Result");
  // The cards start anywhere, with the builder's own anchors; the column puts them in place.
  RectTransform* section = MakeRect("Section", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
  RectTransform* result =
      MakeRect("ResultCard", section, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 910}});
  RectTransform* rank =
      MakeRect("RankCard", section, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -1100}, {920, 680}});
  RectTransform* buttons =
      MakeRect("Buttons", section, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -1800}, {620, 170}});
  auto* column = section->gameObject()->AddComponent<ResultColumn>();
  column->resultCard = result;
  column->rankCard = rank;
  column->buttons = buttons;
  column->top = 190;
  column->bottom = 40;
  column->gap = 24;
  column->ribbonOvershoot = 60;
  column->resultCardHeight = 910;
  column->rankCardHeight = 680;
  column->buttonHeight = 170;
  // The cards enter with motion: at first both stand smaller and lower than their places, the ranking card
  // (which starts later) more so.
  Frame();
  Frame();
  EXPECT_LT(result->gameObject()->localScale().x, s.scale - 0.05f);
  EXPECT_LT(rank->gameObject()->localScale().x, result->gameObject()->localScale().x);
  const float resultTopEntering = -result->anchoredPosition().y;
  for (int i = 0; i < 60; ++i) Frame();  // half a second: both are in place
  EXPECT_GT(resultTopEntering, -result->anchoredPosition().y + 20);

  const float h = canvas->size().y;
  // Tops and bottoms in canvas units down from the canvas's top edge.
  auto topOf = [](RectTransform* rt) { return -rt->anchoredPosition().y; };
  auto bottomOf = [&](RectTransform* rt, float height) {
    return topOf(rt) + height * rt->gameObject()->localScale().y;
  };
  EXPECT_NEAR(result->gameObject()->localScale().x, s.scale, 0.005f);
  EXPECT_NEAR(rank->gameObject()->localScale().x, s.scale, 0.005f);
  EXPECT_EQ(buttons->gameObject()->localScale().x, 1) << "the buttons keep their size";
  EXPECT_GE(topOf(result) - 60 * s.scale, 190 - 0.01f) << "the ribbon stays under the top row";
  EXPECT_GE(topOf(rank), bottomOf(result, 910) + 24 - 0.01f);
  EXPECT_GE(topOf(buttons), bottomOf(rank, 680) + 24 - 0.01f);
  if (s.scale > 0.6f) {
    EXPECT_LE(bottomOf(buttons, 170), h - 40 + 0.01f) << "the buttons stay on the screen";
  }
  if (s.scale == 1.0f) {
    // Room to spare is split above and below the column, which keeps a gap under its buttons.
    const float above = topOf(result) - 60 - 190, below = h - 40 - bottomOf(buttons, 170);
    EXPECT_NEAR(above + 24, below, 0.01f);
  }
}

// The canvas is 1080 wide, so its height is 1080 * height / width. The column needs 472 for its gaps and
// buttons and 1650 for its cards at full size.
INSTANTIATE_TEST_SUITE_P(Screens, ResultColumnLayout,
                         testing::Values(Shape{"tall_phone", 1080, 2340, 1.0f},
                                         Shape{"short_phone", 1080, 1920, (1920.0f - 472) / 1650},
                                         Shape{"shorter_phone", 1080, 1600, (1600.0f - 472) / 1650},
                                         Shape{"tablet", 1536, 2048, 0.6f}),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cc::test
