// The level scene's layout on phones from 9:16 to 9:21 and on a 3:4 tablet, in portrait: the board framed
// inside the screen and under the goal bar, the tutorial's guide under the board and on the screen, the
// focus hole over the goal bar, the lines inside the bubble, and touch targets of at least 44 points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "board/BoardCoach.h"
#include "content/TutorialScene.h"
#include "fx/ObjectGapAdjuster.h"
#include "meta/SetOpponentInfo.h"
#include "render/Font.h"
#include "render/Renderers.h"
#include "support/TutorialSceneKit.h"

namespace cc::test {
namespace {

struct Shape {
  const char* name;
  int width, height;
  float pixelsPerPoint;  // 3x phones, a 2x tablet
};
const Shape kShapes[] = {{"9:16", 1080, 1920, 3},
                         {"9:19.5", 1080, 2340, 3},
                         {"9:21", 1080, 2520, 3},
                         {"3:4 tablet", 1536, 2048, 2}};

// The band at the top of the screen kept for the HUD (the goal bar and the opponent's badge under it), in
// canvas units of the 1080 x 1920 interface. A wide screen has the badge beside the goal bar and keeps only
// the goal bar and the top exits' arrows.
constexpr float kTopBand = 552;
constexpr float kWideTopBand = 464;

// Screen rectangles here are in pixels with the origin at the bottom-left corner.
// The bounds of what has been added so far.
struct Bounds {
  bool any = false;
  Rect r;
  void Add(const Rect& b) {
    r = any ? Union(r, b) : b;
    any = true;
  }
  static Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
  }
};

Vector2 ScreenBL(Vector3 world) {
  Vector3 s = Camera::main()->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// The board's base as it is drawn: the box round its pieces, one under each cell.
Rect BoardOnScreen() {
  GameObject* base = World::Get().FindObject("BoardBase");
  Bounds r;
  for (GameObject* piece : base->children()) {
    auto* sprite = piece->GetComponent<SpriteRenderer>();
    Vector3 c = piece->position();
    Vector2 h = sprite->size * 0.5f;
    for (Vector3 corner :
         {Vector3{-h.x, 0, -h.y}, Vector3{h.x, 0, -h.y}, Vector3{-h.x, 0, h.y}, Vector3{h.x, 0, h.y}}) {
      Vector2 p = ScreenBL(c + corner);
      r.Add({p.x, p.y, 0, 0});
    }
  }
  return r.r;
}

// Every exit sign's arrow beyond the board's rim, as drawn (each sprite's corners; the arrows may pulse).
std::vector<Rect> ExitArrowsOnScreen() {
  std::vector<Rect> out;
  for (GameObject* root : World::Get().RootObjects())
    for (ExitSign* sign : root->GetComponentsInChildren<ExitSign>(true)) {
      if (!sign->arrow) continue;
      GameObject* a = sign->arrow->gameObject();
      Vector2 h = sign->arrow->size * 0.5f;
      Bounds r;
      for (Vector3 corner :
           {Vector3{-h.x, 0, -h.y}, Vector3{h.x, 0, -h.y}, Vector3{-h.x, 0, h.y}, Vector3{h.x, 0, h.y}}) {
        Vector2 p = ScreenBL(a->position() + a->rotation() * corner);
        r.Add({p.x, p.y, 0, 0});
      }
      out.push_back(r.r);
    }
  return out;
}

// A graphic of the guide as drawn, with its outline: the bubble, or the prompt's pill.
Rect DrawnRect(TutorialManager& t, const std::string& name) {
  GameObject* guide = t.toviTutorialGuideParent->gameObject();
  GameObject* o = name == "Pill" ? guide->Find("TapToContinue")->Find("Pill") : guide->Find(name);
  if (!o) {
    ADD_FAILURE() << "no " << name;
    return {};
  }
  auto* rt = o->GetComponent<RectTransform>();
  Rect r = rt->ScreenRectBottomLeft();
  if (auto* img = o->GetComponent<Image>()) {
    const float pad = img->outlineWidth * 0.5f * r.width / rt->rect().width;
    r = Rect::MinMax({r.x - pad, r.y - pad}, {r.xMax() + pad, r.yMax() + pad});
  }
  return r;
}

bool Inside(const Rect& a, const Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.xMax() <= b.xMax() && a.yMax() <= b.yMax();
}

// Everything drawn of the guide: Tovi, the bubble and the prompt.
Rect GuideOnScreen(TutorialManager& t) {
  Bounds r;
  for (Image* img : t.toviTutorialGuideParent->gameObject()->GetComponentsInChildren<Image>())
    r.Add(img->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft());
  return r.r;
}

// The interface drawn now outside the tutorial and the read-out: every visible graphic of the other canvases
// but full-screen covers.
std::vector<std::pair<std::string, Rect>> InterfaceOnScreen(float w, float h) {
  std::vector<std::pair<std::string, Rect>> out;
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    const std::string name = canvas->gameObject()->name();
    if (name == "Tutorial" || name == "FPSCanvas") continue;
    for (Graphic* g : canvas->gameObject()->GetComponentsInChildren<Graphic>()) {
      if (!g->enabled() || g->color.a * CanvasGroup::At(g->gameObject()).alpha <= 0.01f) continue;
      if (auto* t = dynamic_cast<Text*>(g); t && t->text.empty()) continue;
      Rect r = g->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft();
      if (r.width >= w * 0.9f && r.height >= h * 0.5f) continue;
      out.emplace_back(g->gameObject()->name(), r);
    }
  }
  return out;
}

bool Overlap(const Rect& a, const Rect& b) {
  Rect i = Rect::Intersect(a, b);
  return i.width > 0.5f && i.height > 0.5f;
}

class TutorialLayout : public testing::TestWithParam<Shape> {};

TEST_P(TutorialLayout, BoardAndGuideFitTheScreenWithoutMeeting) {
  const Shape& shape = GetParam();
  TutorialSceneKit kit({.tutorialCompleted = std::nullopt, .width = shape.width, .height = shape.height});
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  const float unit = MatchNarrowerSide::ScaleFor({1080, 1920}, w, h);  // pixels per canvas unit
  kit.Step();
  ASSERT_TRUE(kit.TapToContinue());
  kit.RunFor(0.8);  // step 1: the guide has moved down to the bottom
  ASSERT_EQ(kit.tutorial().currentIndex, 1);

  const Rect board = BoardOnScreen();
  std::printf("[%s] board x %.0f..%.0f y %.0f..%.0f px\n", shape.name, board.x, board.xMax(), board.y,
              board.yMax());
  EXPECT_GE(board.x, 0.02f * w) << "left margin";
  EXPECT_LE(board.xMax(), 0.98f * w) << "right margin";
  // The band kept for the HUD: the goal bar and the opponent's badge under it.
  EXPECT_LE(board.yMax(), h - (MatchNarrowerSide::IsWide() ? kWideTopBand : kTopBand) * unit)
      << "the board stays under the HUD";
  GameObject* bar = World::Get().FindObject("GoalBar");
  ASSERT_NE(bar, nullptr);
  Bounds drawnBar;  // the row is the screen's width; what is drawn of it is narrower
  for (Graphic* g : bar->GetComponentsInChildren<Graphic>())
    if (g->enabled() && g->color.a > 0.01f)
      drawnBar.Add(g->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft());
  const Rect goalBar = drawnBar.r;
  for (const auto& [name, r] : InterfaceOnScreen(w, h)) {
    EXPECT_FALSE(Overlap(r, board)) << name << " lies over the board";
  }

  const Rect guide = GuideOnScreen(kit.tutorial());
  std::printf("[%s] guide x %.0f..%.0f y %.0f..%.0f px, %.0f px under the board\n", shape.name, guide.x,
              guide.xMax(), guide.y, guide.yMax(), board.y - guide.yMax());
  EXPECT_LE(guide.yMax(), board.y) << "the guide stays under the board while the player makes the chain";
  // The exits' arrows keep clear of the guide's bubble and of the HUD's band.
  const Rect bubbleNow = DrawnRect(kit.tutorial(), "Bubble");
  const std::vector<Rect> arrows = ExitArrowsOnScreen();
  ASSERT_FALSE(arrows.empty());
  for (const Rect& a : arrows) {
    EXPECT_FALSE(Overlap(a, bubbleNow)) << "an exit arrow touches Tovi's bubble at y " << a.y;
    EXPECT_LE(a.yMax(), h - (MatchNarrowerSide::IsWide() ? 414.0f : kTopBand) * unit)
        << "an arrow under the HUD";
  }
  EXPECT_GE(guide.x, 0);
  EXPECT_LE(guide.xMax(), w);
  EXPECT_GE(guide.y, 0);

  // Touch targets: a cell's press target, and the whole screen to continue.
  const float pressSide = 8.8f;
  const Vector3 cell = kit.Cell(20)->gameObject()->position();
  const float pressPixels =
      ScreenBL(cell + Vector3{pressSide * 0.5f, 0, 0}).x - ScreenBL(cell - Vector3{pressSide * 0.5f, 0, 0}).x;
  EXPECT_GE(pressPixels / shape.pixelsPerPoint, 44) << "a car is at least 44 points across";

  // Step 1 asks for the chain and shows no prompt: the pill is tucked wholly behind the bubble.
  const Rect bubble = DrawnRect(kit.tutorial(), "Bubble");
  EXPECT_TRUE(Inside(DrawnRect(kit.tutorial(), "Pill"), bubble))
      << "the tucked prompt stays behind the bubble";

  // Step 2: the prompt has dropped out under the bubble, still on the screen; the hole is over the goal bar.
  kit.Chain({13, 7, 1});
  ASSERT_TRUE(kit.StepUntil([&] { return kit.tutorial().currentIndex == 2; }, 15));
  // The step's line starts a moment after the index moves on.
  ASSERT_TRUE(kit.StepUntil([&] { return kit.tutorial().typing(); }, 5));
  ASSERT_TRUE(kit.StepUntil([&] { return !kit.tutorial().typing(); }, 5));
  kit.RunFor(0.8);
  const Rect shown = GuideOnScreen(kit.tutorial());
  EXPECT_LT(DrawnRect(kit.tutorial(), "Pill").yMax(), DrawnRect(kit.tutorial(), "Bubble").y)
      << "the prompt hangs clear under the bubble";
  EXPECT_GE(shown.y, 0) << "the prompt is on the screen";
  EXPECT_LE(shown.yMax(), board.y);
  const Rect hole = kit.tutorial().focusPanelRectTrans->ScreenRectBottomLeft();
  std::printf("[%s] hole x %.0f..%.0f y %.0f..%.0f, goal bar x %.0f..%.0f y %.0f..%.0f px\n", shape.name,
              hole.x, hole.xMax(), hole.y, hole.yMax(), goalBar.x, goalBar.xMax(), goalBar.y, goalBar.yMax());
  EXPECT_LE(hole.x, goalBar.x);
  EXPECT_GE(hole.xMax(), goalBar.xMax());
  EXPECT_LE(hole.y, goalBar.y);
  EXPECT_GE(hole.yMax(), goalBar.yMax());
  EXPECT_GE(hole.x, 0);
  EXPECT_LE(hole.xMax(), w);
  Rect tap =
      kit.tutorial().tapToContinueButton->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  EXPECT_TRUE(tap.Contains({1, 1}) && tap.Contains({w - 1, h - 1})) << "tap anywhere to continue";
}

// Under a notch and a home indicator the HUD moves into the safe area, and step 2's hole moves with it.
TEST_P(TutorialLayout, StepTwosHoleFramesTheGoalBarInsideSafeInsets) {
  const Shape& shape = GetParam();
  Screen::SetSafeInsets({0, 140, 0, 100});
  {
    TutorialSceneKit kit({.tutorialCompleted = std::nullopt, .width = shape.width, .height = shape.height});
    ASSERT_TRUE(kit.TapToContinue());
    kit.RunFor(0.8);
    kit.Chain({13, 7, 1});
    ASSERT_TRUE(kit.StepUntil([&] { return kit.tutorial().currentIndex == 2; }, 15));
    kit.RunFor(1.0);
    Bounds bar;
    for (Graphic* g : World::Get().FindObject("GoalBar")->GetComponentsInChildren<Graphic>())
      if (g->enabled() && g->color.a > 0.01f)
        bar.Add(g->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft());
    const Rect hole = kit.tutorial().focusPanelRectTrans->ScreenRectBottomLeft();
    EXPECT_LE(hole.y, bar.r.y);
    EXPECT_GE(hole.yMax(), bar.r.yMax());
    EXPECT_LE(hole.yMax(), static_cast<float>(shape.height) - 140 + 20) << "the hole reaches into the notch";
    // Under the insets too the exits' arrows keep clear of the badge and of Tovi's bubble.
    const Rect bubble = DrawnRect(kit.tutorial(), "Bubble");
    GameObject* pill = SetOpponentInfo::instance->OpponentInfoPanelInGame.get();
    ASSERT_TRUE(pill->activeInHierarchy());
    const Rect badge = pill->GetComponent<RectTransform>()->ScreenRectBottomLeft();
    for (const Rect& a : ExitArrowsOnScreen()) {
      EXPECT_FALSE(Overlap(a, bubble)) << "an exit arrow touches Tovi's bubble";
      EXPECT_FALSE(Overlap(a, badge)) << "the badge covers an exit arrow";
    }
  }
  Screen::SetSafeInsets({});
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialLayout, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The opponent's badge on every shape, with one goal and with five: clear of the goal card and of the board,
// inside the screen. On a wide screen it stands beside the goal bar, and the board grows into the room it
// leaves: it spans at least two thirds of a tablet's width.
// The opponent's badge once the search has shown it and its pop is over; null when it never shows.
GameObject* ShownBadge(TutorialSceneKit& kit) {
  GameObject* pill = nullptr;
  const bool shown = kit.StepUntil(
      [&] {
        pill = SetOpponentInfo::instance ? SetOpponentInfo::instance->OpponentInfoPanelInGame.get() : nullptr;
        return pill && pill->activeInHierarchy();
      },
      10);
  if (!shown) return nullptr;
  kit.RunFor(1);
  return pill;
}

struct BadgeCase {
  const char* name;
  int width, height, level, goals;
};
class BadgePlace : public testing::TestWithParam<BadgeCase> {};

TEST_P(BadgePlace, ClearsTheGoalCardAndTheBoard) {
  const BadgeCase& c = GetParam();
  TutorialSceneKit kit({.tutorialCompleted = 1, .width = c.width, .height = c.height, .level = c.level});
  GameObject* pill = ShownBadge(kit);
  ASSERT_NE(pill, nullptr);
  const Rect badge = pill->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  Bounds card;
  int shown = 0;
  for (GameObject* b : World::Get().FindObject("GoalBackgrounds")->children())
    if (b->activeSelf()) card.Add(b->GetComponent<RectTransform>()->ScreenRectBottomLeft());
  for (GameObject* s : World::Get().FindObject("GoalSlots")->children()) shown += s->activeSelf() ? 1 : 0;
  ASSERT_EQ(shown, c.goals);
  ASSERT_TRUE(card.any);
  const Rect board = BoardOnScreen();
  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  std::printf("[%s] board %.0f %% of the width\n", c.name, 100 * board.width / w);
  EXPECT_FALSE(Overlap(badge, card.r)) << "the badge covers the goal card";
  EXPECT_FALSE(Overlap(badge, board)) << "the badge covers the board";
  for (const Rect& a : ExitArrowsOnScreen())
    EXPECT_FALSE(Overlap(badge, a)) << "the badge covers an exit arrow";
  EXPECT_TRUE(Inside(badge, {0, 0, w, h}));
  EXPECT_TRUE(Inside(card.r, {0, 0, w, h}));
  if (c.width == 1536) {
    EXPECT_GE(board.width, w * 2 / 3) << "the tablet's board";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BadgePlace,
                         testing::Values(BadgeCase{"Phone1Goal", 1080, 2340, 0, 1},
                                         BadgeCase{"Phone5Goals", 1080, 2340, 18, 5},
                                         BadgeCase{"Short5Goals", 1080, 1920, 18, 5},
                                         BadgeCase{"Tablet1Goal", 1536, 2048, 0, 1},
                                         BadgeCase{"Tablet5Goals", 1536, 2048, 18, 5},
                                         BadgeCase{"Landscape5Goals", 1920, 1080, 18, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Six goals, more than any level has, would not fit between a tablet's moves counter and the badge beside
// the goal bar: the card is scaled down to the room between them.
TEST(GoalCard, SixGoalsShrinkToClearTheMovesCounterAndTheBadgeOnATablet) {
  TutorialSceneKit kit({.tutorialCompleted = 1, .width = 1536, .height = 2048, .level = 18});
  GameObject* pill = ShownBadge(kit);
  ASSERT_NE(pill, nullptr);
  GameObject* backs = World::Get().FindObject("GoalBackgrounds");
  GameObject* slots = World::Get().FindObject("GoalSlots");
  backs->Find("Background_5")->SetActive(false);
  backs->Find("Background_6")->SetActive(true);
  slots->children()[5]->SetActive(true);
  kit.Step();
  const Rect card = backs->Find("Background_6")->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  const Rect moves =
      World::Get().FindObject("MovesBox")->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  const Rect badge = pill->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  EXPECT_GT(card.x, moves.xMax());
  EXPECT_LT(card.xMax(), badge.x);
  EXPECT_GT(card.width, 0.5f * 808 * MatchNarrowerSide::ScaleFor({1080, 1920}, 1536, 2048)) << "legible";
}

// Every line of the tutorial fits its bubble when fully typed.
TEST(TutorialLines, EveryStepLineFitsTheBubble) {
  FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", &error)) << error;
  using namespace TutorialLayout;
  const float boxWidth = kGuideSize.x - kBubbleLeft - 2 * kTextInset.x;
  const float boxHeight = kGuideSize.y - 2 * kTextInset.y;
  TutorialManager texts;
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    FontAtlas::TextBlock block = font.Layout(texts.stepTexts[step], kSpeechFontSize);
    EXPECT_LE(block.width, boxWidth);
    EXPECT_LE(block.height, boxHeight);
  }
}

// The lines are drawn without the spaces the step texts begin lines with, in a box that does not move or
// change while they are typed; the typed label keeps the text as written.
TEST(TutorialLines, DrawnFlushLeftInABoxThatStaysPut) {
  TutorialSceneKit kit;
  ASSERT_TRUE(kit.StepUntil([&] { return kit.tutorial().stepsStarted(); }, 10))
      << "the greeting waits for the board";
  kit.Step();
  GameObject* lines = World::Get().FindObject("TutorialLines");
  ASSERT_NE(lines, nullptr);
  auto* shown = lines->GetComponent<Text>();
  auto* rt = shown->gameObject()->GetComponent<RectTransform>();
  kit.RunFor(1.0);
  ASSERT_TRUE(kit.tutorial().typing());
  const Rect typing = rt->ScreenRectBottomLeft();
  ASSERT_TRUE(kit.StepUntil([&] { return !kit.tutorial().typing(); }, 10));
  kit.Step();
  EXPECT_EQ(kit.tutorial().tutorialText->text, kit.tutorial().stepTexts[0]);
  EXPECT_EQ(shown->text, "Hey, it's Tovi!\nI'll guide you to\nclear the car chaos.");
  const Rect typed = rt->ScreenRectBottomLeft();
  EXPECT_EQ(typing.x, typed.x);
  EXPECT_EQ(typing.yMax(), typed.yMax());
  EXPECT_EQ(typing.width, typed.width);
  EXPECT_FALSE(kit.tutorial().tutorialText->enabled()) << "only the trimmed lines are drawn";
}

// On a wide screen the focus veil still covers every corner: its outer edge, a rounded rectangle round the
// hole, reaches past the farthest corner from the hole wherever the hole is.
TEST(TutorialVeil, CoversEveryCornerOfALandscapeScreen) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2560, 1080}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    TutorialSceneKit kit({.tutorialCompleted = std::nullopt, .width = w, .height = h});
    kit.RunFor(0.5);  // step 0: the hole is held off the screen, so the veil covers all of it
    auto* veil = World::Get().FindObject("FocusVeil")->GetComponent<Image>();
    auto* rt = veil->gameObject()->GetComponent<RectTransform>();
    const Rect outer = rt->ScreenRectBottomLeft();
    const float pixelsPerUnit = outer.width / rt->rect().width;
    const float radius = veil->cornerRadius * pixelsPerUnit;
    const Rect core =
        Rect::MinMax({outer.x + radius, outer.y + radius}, {outer.xMax() - radius, outer.yMax() - radius});
    for (Vector2 corner :
         {Vector2{0, 0}, Vector2{static_cast<float>(w), 0}, Vector2{0, static_cast<float>(h)},
          Vector2{static_cast<float>(w), static_cast<float>(h)}}) {
      const float dx = std::max({core.x - corner.x, 0.0f, corner.x - core.xMax()});
      const float dy = std::max({core.y - corner.y, 0.0f, corner.y - core.yMax()});
      EXPECT_LE(std::hypot(dx, dy), radius) << "corner " << corner.x << "," << corner.y << " is uncovered";
    }
  }
}

}  // namespace
}  // namespace cc::test
