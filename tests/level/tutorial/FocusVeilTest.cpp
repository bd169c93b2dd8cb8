// The focus veil: a hole over the focus panel, fading in and out with it, kept over the screen.
#include <gtest/gtest.h>

#include "level/tutorial/FocusVeil.h"
#include "support/UiTestKit.h"

namespace cc::test {
namespace {

const Color kVeilColor{0.1f, 0.1f, 0.2f, 0.6f};

struct VeilFixture : UiFixture {
  Canvas* canvas = MakeCanvas("Tutorial");
  RectTransform* focus =
      MakeRect("FocusPanel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {400, 160}});
  Image* veil = MakeImage("FocusVeil", canvas, {});
  Image* frame = MakeImage("FocusFrame", canvas, {});
  FocusVeil* veiler = nullptr;

  VeilFixture() {
    veiler = veil->gameObject()->AddComponent<FocusVeil>();
    veiler->canvas = canvas;
    veiler->focus = focus;
    veiler->veil = veil;
    veiler->frame = frame;
    veiler->veilColor = kVeilColor;
    veiler->edgeColor = Color{1, 0.5f, 0, 1};
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Frame();
  }
  RectTransform* VeilRect() const { return veil->gameObject()->GetComponent<RectTransform>(); }
  // The outline is the veil: its width is how far the veil reaches beyond the hole.
  float Reach() const { return veil->outlineWidth; }
  Vector2 Hole() const { return VeilRect()->sizeDelta() - Vector2{2, 2} * Reach(); }
};

TEST_F(VeilFixture, CutsARoundedHoleOverTheFocusPanelAndFadesInWithIt) {
  Run(0.1f);
  EXPECT_NEAR(veil->outlineColor.a, kVeilColor.a * 0.5f, 0.02f) << "half way through the fade";
  Run(0.2f);
  EXPECT_TRUE(veil->enabled());
  EXPECT_FLOAT_EQ(veil->outlineColor.a, kVeilColor.a);
  EXPECT_NEAR(VeilRect()->anchoredPosition().x, 100, 0.01f);
  EXPECT_NEAR(VeilRect()->anchoredPosition().y, -200, 0.01f);
  EXPECT_NEAR(Hole().x, 400, 0.01f);
  EXPECT_NEAR(Hole().y, 160, 0.01f);
  EXPECT_GE(Reach(), FocusVeil::kReach) << "the outline is the veil; the fill stays clear";
  const Vector2 half = canvas->size() * 0.5f;
  EXPECT_GE(Reach(), (half.x + 100 + 200) + (half.y + 200 + 80))
      << "the veil reaches past the farthest corner";
  EXPECT_FLOAT_EQ(veil->cornerRadius, Reach() + FocusVeil::kHoleRadius);
  EXPECT_GT(frame->outlineColor.a, 0.5f) << "the hole's edge glows";

  // A thin panel gets a hole whose corners are half its height.
  focus->SetSizeDelta({400, 30});
  Frame();
  EXPECT_FLOAT_EQ(veil->cornerRadius, Reach() + 15);
}

TEST_F(VeilFixture, FadesOutWhenTheFocusPanelHidesAndThenDrawsNothing) {
  Run(0.3f);
  focus->gameObject()->SetActive(false);
  Run(0.1f);
  EXPECT_TRUE(veil->enabled());
  EXPECT_NEAR(veil->outlineColor.a, kVeilColor.a * 0.5f, 0.02f);
  Run(0.15f);
  EXPECT_FALSE(veil->enabled());
}

TEST_F(VeilFixture, AHoleFarOffTheScreenKeepsTheWholeScreenVeiledWithoutAnEdge) {
  focus->SetAnchoredPosition({-5000, 0});  // the tutorial parks its panel out of sight
  Run(0.3f);
  const Vector2 half = canvas->size() * 0.5f;
  const float x = VeilRect()->anchoredPosition().x;
  EXPECT_LE(x + Hole().x * 0.5f, -half.x) << "the hole lies beyond the left edge";
  EXPECT_GE(x + Hole().x * 0.5f + Reach(), half.x) << "the veil still reaches the right edge";
  EXPECT_EQ(frame->outlineColor.a, 0) << "no glowing edge for a hole nobody sees";
  EXPECT_FLOAT_EQ(veil->outlineColor.a, kVeilColor.a);
}

}  // namespace
}  // namespace cc::test
