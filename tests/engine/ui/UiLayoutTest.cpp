/*
 * Checks how anchors, pivot, position and size become screen rectangles, and how these follow
 * changes of screen, parent, scale and turn. Canvas units are turned into pixels by a scale factor
 * taken from the screen size, with 1080x1920 giving a factor of 1. Rectangles can be read straight
 * after an element is built or resized, but after a change of screen size a layout pass, run by
 * Frame or UpdateLayout, comes first. The anchored position is what an element keeps when its
 * surroundings change; moving the object directly changes it instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/UiTestKit.h"

namespace cc {
namespace {

using test::ExpectRectNear;
using test::Placement;

class UiLayoutTest : public test::UiFixture {};

struct ScaleCase {
  int w, h;
  float match;
  float scale;
};

TEST_F(UiLayoutTest, ScaleFactorMatchesWidthHeightOrABlendInLogSpace) {
  // The factor is (w / 1080)^(1 - match) * (h / 1920)^match. For 1080x2340 at 0.5 that is the
  // square root of 1 * 1.21875, or 1.10397, where a plain average would give 1.10938. At 720x1280
  // both ratios are 2/3, so the match value changes nothing.
  const std::vector<ScaleCase> cases = {
      {1080, 1920, 0, 1},
      {1080, 2340, 0, 1},
      {1080, 2340, 1, 1.21875f},
      {1080, 2340, 0.5f, 1.10397f},
      {1536, 2048, 0, 1.422222f},
      {1536, 2048, 1, 1.066667f},
      {1536, 2048, 0.5f, 1.231681f},
      {720, 1280, 0, 0.666667f},
      {720, 1280, 0.7f, 0.666667f},
  };
  Canvas* canvas = MakeCanvas("canvas");
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    Screen::SetSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    // Factor and size are read before the layout call, so both must answer for the screen and
    // match value just set.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.w / c.scale, 0.05f);
    EXPECT_NEAR(canvas->size().y, c.h / c.scale, 0.05f);
    // The canvas object covers the screen: its corners are the screen's corners.
    canvas->UpdateLayout();
    ExpectRectNear(canvas->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft(),
                   {0, 0, float(c.w), float(c.h)}, 0.05f);
  }
}

// Expected rectangles in top-left screen pixels on three screens: a 1080x1920 phone, a taller 1080x2340
// phone, and a 1536x2048 tablet (scale 1536/1080, canvas 1080x1440 units).
struct LayoutCase {
  const char* name;
  Placement p;
  Rect phone, tallPhone, tablet;
};

// One list shared by two tests, one of which pairs it by index with the elements it builds. Size
// is added to the span between the anchors: with a full stretch, 1080 - 40 = 1040. Position is the
// pivot's offset from its place in that span, so the inner anchor gives x = 0.25 * 1080 + 10 = 280
// and y = 0.25 * 1920 + 10 = 490 from the top.
const std::vector<LayoutCase>& LayoutCases() {
  static const std::vector<LayoutCase> cases = {
      {"top-right corner",
       {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}},
       {860, 30, 200, 100},
       {860, 30, 200, 100},
       {1223.111f, 42.667f, 284.444f, 142.222f}},
      {"centre, raised",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 400}},
       {240, 660, 600, 400},
       {240, 870, 600, 400},
       {341.333f, 597.333f, 853.333f, 568.889f}},
      {"bottom-left corner",
       {{0, 0}, {0, 0}, {0, 0}, {40, 60}, {150, 150}},
       {40, 1710, 150, 150},
       {40, 2130, 150, 150},
       {56.889f, 1749.333f, 213.333f, 213.333f}},
      {"full stretch, inset 20",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
       {20, 20, 1040, 1880},
       {20, 20, 1040, 2300},
       {28.444f, 28.444f, 1479.111f, 1991.111f}},
      {"top bar stretched across",
       {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-100, 160}},
       {50, 50, 980, 160},
       {50, 50, 980, 160},
       {71.111f, 71.111f, 1393.778f, 227.556f}},
      {"right column stretched up",
       {{1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {120, -200}},
       {950, 100, 120, 1720},
       {950, 100, 120, 2140},
       {1351.111f, 142.222f, 170.667f, 1763.556f}},
      {"inner anchor, top-left pivot",
       {{0.25f, 0.75f}, {0.25f, 0.75f}, {0, 1}, {10, -10}, {100, 50}},
       {280, 490, 100, 50},
       {280, 595, 100, 50},
       {398.222f, 526.222f, 142.222f, 71.111f}},
      {"stretch with off-centre pivot",
       {{0, 0}, {1, 0}, {0, 0}, {30, 20}, {-60, 90}},
       {30, 1810, 1020, 90},
       {30, 2230, 1020, 90},
       {42.667f, 1891.556f, 1450.667f, 128}},
  };
  return cases;
}

struct Screen3 {
  int w, h;
  // A pointer to a member of LayoutCase, so that one loop can pick the expected rectangle for each
  // screen.
  Rect LayoutCase::*expected;
};
const Screen3 kScreens[] = {{1080, 1920, &LayoutCase::phone},
                            {1080, 2340, &LayoutCase::tallPhone},
                            {1536, 2048, &LayoutCase::tablet}};

TEST_F(UiLayoutTest, AnchorsPivotAndSizeGiveTheExpectedPixelRects) {
  for (const Screen3& s : kScreens) {
    Screen::SetSize(s.w, s.h);
    Canvas* canvas = MakeCanvas("canvas");
    for (const LayoutCase& c : LayoutCases()) {
      SCOPED_TRACE(testing::Message() << c.name << " on " << s.w << "x" << s.h);
      RectTransform* rt = MakeRect(c.name, canvas, c.p);
      ExpectRectNear(rt->ScreenRectTopLeft(), c.*s.expected);
      Rect bl = rt->ScreenRectBottomLeft();
      // The same rectangle counted from the bottom: the first case ends at 130 from the top of a
      // 1920 screen, so its lower edge is at 1790.
      EXPECT_NEAR(bl.y, s.h - (c.*s.expected).yMax(), 0.01f);
    }
    world.Destroy(canvas->gameObject());
    Frame();
  }
}

TEST_F(UiLayoutTest, ElementsKeepTheirAnchoringWhenTheScreenChangesShape) {
  // Built once on the first screen, then the screen changes under them; the next layout pass must give
  // each screen's own rectangles, in either direction.
  Screen::SetSize(1080, 1920);
  Canvas* canvas = MakeCanvas("canvas");
  std::vector<RectTransform*> rects;
  for (const LayoutCase& c : LayoutCases()) rects.push_back(MakeRect(c.name, canvas, c.p));
  // Indexes into kScreens, beginning from screen 0. The walk goes to and fro and returns to sizes
  // already used, so errors that build up from one layout to the next would show.
  for (int order : {1, 2, 0, 2, 1}) {
    const Screen3& s = kScreens[order];
    Screen::SetSize(s.w, s.h);
    Frame();  // the event system lays out every canvas each frame
    for (size_t i = 0; i < rects.size(); ++i) {
      SCOPED_TRACE(testing::Message() << LayoutCases()[i].name << " on " << s.w << "x" << s.h);
      ExpectRectNear(rects[i]->ScreenRectTopLeft(), LayoutCases()[i].*s.expected, 0.02f);
      // Fitting an element to a new screen must move its rectangle without touching the position
      // it was given.
      EXPECT_NEAR(rects[i]->anchoredPosition().x, LayoutCases()[i].p.pos.x, 1e-3f);
      EXPECT_NEAR(rects[i]->anchoredPosition().y, LayoutCases()[i].p.pos.y, 1e-3f);
    }
  }
}

TEST_F(UiLayoutTest, AHiddenPanelIsLaidOutForTheScreenItIsShownOn) {
  // The layout pass skips inactive subtrees; a panel hidden while the screen changes shape must still
  // open anchored to the screen it is shown on, and keep its anchored positions meanwhile.
  Screen::SetSize(1080, 1920);
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* panel = MakeRect("panel", canvas, {{1, 0}, {1, 0}, {1, 0}, {-20, 30}, {400, 300}});
  RectTransform* label = MakeRect("label", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 60}});
  Frame();
  panel->gameObject()->SetActive(false);
  for (int order : {1, 2}) {
    const Screen3& s = kScreens[order];
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    Screen::SetSize(s.w, s.h);
    // This frame passes while the panel is hidden, so its layout is left behind; the frame after
    // it is shown has to catch up.
    Frame();
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{-20, 30}));
    panel->gameObject()->SetActive(true);
    Frame();
    const float k = canvas->scaleFactor();
    // The panel's left edge is 400 + 20 units from the right and its top 300 + 30 from the bottom.
    // On the tall phone k is 1, which gives (660, 2010).
    ExpectRectNear(panel->ScreenRectTopLeft(), {s.w - (420 * k), s.h - (330 * k), 400 * k, 300 * k}, 0.02f);
    // The label is 400 - 20 = 380 wide and centred, so it starts 10 inside the panel, and it hangs
    // 10 below the panel's top: 410 and 320 from the screen's edges.
    ExpectRectNear(label->ScreenRectTopLeft(), {s.w - (410 * k), s.h - (320 * k), 380 * k, 60 * k}, 0.02f);
    panel->gameObject()->SetActive(false);
  }
}

TEST_F(UiLayoutTest, NestedRectsFollowTheirParentsRectangleScaleAndTurn) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* panel =
      MakeRect("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 400}});
  RectTransform* badge = MakeRect("badge", panel, {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50}});
  RectTransform* fill = MakeRect("fill", badge, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}});
  RectTransform* side = MakeRect("side", panel, {{1, 0}, {1, 1}, {0, 0.5f}, {5, 0}, {40, 0}});

  // The panel covers x 240 to 840 and y 660 to 1060. The badge is 20 in from its top left, the
  // fill is 5 in from each edge of the badge, and the side strip starts 5 beyond the panel's right
  // edge.
  ExpectRectNear(badge->ScreenRectTopLeft(), {260, 680, 100, 50});
  ExpectRectNear(fill->ScreenRectTopLeft(), {265, 685, 90, 40});
  ExpectRectNear(side->ScreenRectTopLeft(), {845, 660, 40, 400});
  EXPECT_NEAR(fill->size().x, 90, 1e-4f);
  EXPECT_NEAR(fill->size().y, 40, 1e-4f);

  // The panel's scale works about its pivot (its centre, at top-left pixels (540, 860)).
  panel->gameObject()->SetLocalScale({2, 2, 1});
  // Doubling about (540, 860) puts the left edge at 540 - 600 = -60. Distances inside double too,
  // so the badge is now 40 pixels in from the panel's corner.
  ExpectRectNear(panel->ScreenRectTopLeft(), {-60, 460, 1200, 800});
  ExpectRectNear(badge->ScreenRectTopLeft(), {-20, 500, 200, 100});

  // A quarter turn counter-clockwise: the badge's corner at panel offset (-280, 180) units goes to
  // (-180, -280), doubled by the scale.
  panel->gameObject()->SetLocalEulerAngles({0, 0, 90});
  Vector3 corners[4];
  badge->GetWorldCorners(corners);
  // The badge's top-left corner in bottom-left pixels: panel centre (540, 1060) + 2 * (-180, -280).
  EXPECT_NEAR(corners[1].x, 180, 0.01f);
  EXPECT_NEAR(corners[1].y, 500, 0.01f);
  // Once turned, the 200x100 badge takes up 100x200. Its own top-left corner is now the lower left
  // one, at 500 from the bottom, so the upper edge is at 1920 - 700 = 1220.
  ExpectRectNear(badge->ScreenRectTopLeft(), {180, 1220, 100, 200}, 0.02f);
}

TEST_F(UiLayoutTest, ChildrenKeepTheirAnchoredPositionsWhenAParentIsResized) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* panel =
      MakeRect("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
  RectTransform* inset = MakeRect("inset", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
  RectTransform* close = MakeRect("close", panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 80}});
  RectTransform* closeIcon =
      MakeRect("icon", close, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});

  panel->SetSizeDelta({800, 1000});  // no frame in between: children follow at once
  // The pivot is the centre, so the growth is shared by both sides: 540 - 400 = 140 and 960 - 500
  // = 460.
  ExpectRectNear(panel->ScreenRectTopLeft(), {140, 460, 800, 1000});
  ExpectRectNear(inset->ScreenRectTopLeft(), {160, 480, 760, 960});
  // The button stays 10 from the new right edge at 940, and its icon stays in its middle.
  ExpectRectNear(close->ScreenRectTopLeft(), {850, 470, 80, 80});
  ExpectRectNear(closeIcon->ScreenRectTopLeft(), {870, 490, 40, 40});
  EXPECT_EQ(close->anchoredPosition(), (Vector2{-10, -10}));

  // A new pivot keeps the anchored position, so the panel's rectangle moves around the fixed pivot point.
  panel->SetPivot({0, 0});
  // The pivot point stays at (540, 960) but is now the panel's lower left corner, so the panel
  // rises from there: 960 - 1000 = -40.
  ExpectRectNear(panel->ScreenRectTopLeft(), {540, -40, 800, 1000});
  ExpectRectNear(close->ScreenRectTopLeft(), {1250, -30, 80, 80});

  // New anchors likewise keep the anchored position (0, 0): the pivot moves to the canvas's top-left.
  panel->SetAnchors({0, 1}, {0, 1});
  ExpectRectNear(panel->ScreenRectTopLeft(), {0, -1000, 800, 1000});
  ExpectRectNear(inset->ScreenRectTopLeft(), {20, -980, 760, 960});
}

TEST_F(UiLayoutTest, MovingTheObjectMovesTheElementAndItsAnchoredPosition) {
  // The rank ladder moves rows by their local position; tweens move world positions.
  Screen::SetSize(1536, 2048);
  Canvas* canvas = MakeCanvas("canvas");
  float s = canvas->scaleFactor();
  RectTransform* list = MakeRect("list", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -400}});
  RectTransform* row = MakeRect("row", list, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 50}, {0, 48}});
  Rect before = row->ScreenRectTopLeft();

  Vector3 lp = row->gameObject()->localPosition();
  row->gameObject()->SetLocalPosition({lp.x, lp.y - 120, lp.z});
  // Local and anchored positions move together in canvas units: 50 - 120 = -70. On screen that is
  // 120 * s pixels further down.
  EXPECT_NEAR(row->anchoredPosition().y, -70, 1e-4f);
  ExpectRectNear(row->ScreenRectTopLeft(), {before.x, before.y + 120 * s, before.width, before.height});

  // A world position is a screen position in bottom-left pixels.
  row->gameObject()->SetPosition({768, 1024, 0});
  // (768, 1024) is the middle of this screen and of the centred list, which is where the row's
  // anchors put its pivot; the anchored position is therefore zero.
  EXPECT_NEAR(row->anchoredPosition().x, 0, 1e-3f);
  EXPECT_NEAR(row->anchoredPosition().y, 0, 1e-3f);
  EXPECT_NEAR(row->ScreenRectTopLeft().center().y, 1024, 1e-3f);

  // The moved row still re-anchors with its list on a new screen.
  Screen::SetSize(1080, 2340);
  Frame();
  // The zero offset set by the move is what carries over, so the row lands in the middle of the
  // new screen, and its width becomes 1080 - 100.
  EXPECT_NEAR(row->anchoredPosition().y, 0, 1e-3f);
  EXPECT_NEAR(row->ScreenRectTopLeft().center().y, 1170, 1e-3f);
  EXPECT_NEAR(row->ScreenRectTopLeft().width, 980, 1e-3f);
}

TEST_F(UiLayoutTest, ReparentingWithWorldPositionKeptKeepsTheScreenRect) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* a = MakeRect("a", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300}});
  RectTransform* b = MakeRect("b", canvas, {{1, 1}, {1, 1}, {1, 1}, {-50, -50}, {400, 400}});
  RectTransform* item = MakeRect("item", a, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {60, 60}});
  Rect before = item->ScreenRectTopLeft();
  // The second argument asks for the place on screen to be kept, so the anchored position must be
  // worked out afresh; the frame after it checks that layout does not undo this.
  item->gameObject()->SetParent(b->gameObject(), true);
  Frame();
  ExpectRectNear(item->ScreenRectTopLeft(), before);
  // Its anchored position is now measured in the new parent: b's top-right is at (1030, 1870) and the
  // item's centre at (380, 380) from the bottom-left.
  EXPECT_NEAR(item->anchoredPosition().x, 380 - 1030, 1e-3f);
  EXPECT_NEAR(item->anchoredPosition().y, 380 - 1870, 1e-3f);
}

TEST_F(UiLayoutTest, ACloneKeepsTheLayoutAndItsStretchedChildrenFollowItsOwnSize) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* panel = MakeRect("panel", canvas, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {500, 300}});
  RectTransform* body = MakeRect("body", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  RectTransform* tag = MakeRect("tag", panel, {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 30}});
  Image* bodyImage = body->gameObject()->AddComponent<Image>();
  Button* button = panel->gameObject()->AddComponent<Button>();
  // A link from the panel to a component further down its own tree. In the clone it must point to
  // the clone's body image, not to this one.
  button->targetGraphic = bodyImage;

  GameObject* copy = world.Instantiate(panel->gameObject(), canvas->gameObject());
  auto* copyPanel = copy->GetComponent<RectTransform>();
  auto* copyBody = copy->GetChild(0)->GetComponent<RectTransform>();
  auto* copyTag = copy->GetChild(1)->GetComponent<RectTransform>();
  for (auto [orig, clone] : {std::pair{panel, copyPanel}, {body, copyBody}, {tag, copyTag}}) {
    SCOPED_TRACE(orig->gameObject()->name());
    EXPECT_EQ(clone->anchorMin(), orig->anchorMin());
    EXPECT_EQ(clone->anchorMax(), orig->anchorMax());
    EXPECT_EQ(clone->pivot(), orig->pivot());
    EXPECT_EQ(clone->sizeDelta(), orig->sizeDelta());
    EXPECT_EQ(clone->anchoredPosition(), orig->anchoredPosition());
    ExpectRectNear(clone->ScreenRectTopLeft(), orig->ScreenRectTopLeft());
  }
  EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.get(), copy->GetChild(0)->GetComponent<Image>());

  copyPanel->SetSizeDelta({700, 500});
  // The clone hangs from the same top centre at 700 wide, so it starts at x 190; the body is 10 in
  // from each edge, and the tag's right edge is 5 in from 890.
  ExpectRectNear(copyBody->ScreenRectTopLeft(), {200, 210, 680, 480});
  ExpectRectNear(copyTag->ScreenRectTopLeft(), {835, 665, 50, 30});
  ExpectRectNear(body->ScreenRectTopLeft(), {300, 210, 480, 280});  // the original is untouched
}

TEST_F(UiLayoutTest, InstantiateUiKeepsTheAnchoredPositionUnderAnotherParent) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* holder = MakeRect("holder", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
  RectTransform* other = MakeRect("other", canvas, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 400}});
  RectTransform* templ = MakeRect("row", holder, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 40}});
  // Unlike a move that keeps the place on screen, this keeps the offset (10, -10) and lets the
  // rectangle follow the new parent, whose top left is at (680, 0).
  GameObject* row = InstantiateUi(templ->gameObject(), other->gameObject());
  auto* rt = row->GetComponent<RectTransform>();
  EXPECT_EQ(row->parent(), other->gameObject());
  EXPECT_NEAR(rt->anchoredPosition().x, 10, 1e-4f);
  EXPECT_NEAR(rt->anchoredPosition().y, -10, 1e-4f);
  ExpectRectNear(rt->ScreenRectTopLeft(), {690, 10, 100, 40});
}

TEST_F(UiLayoutTest, OffsetsAreTheEdgesRelativeToTheAnchors) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* bar = MakeRect("bar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-100, 160}});
  // The bar runs from x 50 to 1030 and from 50 to 210 below the top. Its lower left is measured
  // from the left anchor and its upper right from the right one, with y upwards, hence (50, -210)
  // and (-50, -50).
  EXPECT_EQ(bar->offsetMin(), (Vector2{50, -210}));
  EXPECT_EQ(bar->offsetMax(), (Vector2{-50, -50}));
  bar->SetSize({500, 80});
  // SetSize takes the full size and works out the delta: the anchors span 1080 across, so 500 -
  // 1080 = -580, while upwards they coincide and 80 stays 80.
  EXPECT_EQ(bar->sizeDelta(), (Vector2{-580, 80}));
  ExpectRectNear(bar->ScreenRectTopLeft(), {290, 50, 500, 80});
}

}  // namespace
}  // namespace cc
