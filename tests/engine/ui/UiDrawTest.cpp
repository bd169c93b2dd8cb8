/*
 * Checks the flat draw list that BuildUiDrawList makes from the live canvases: which elements
 * appear, in what order, and with what pixel rectangle, colour, turn and clip. A test builds a
 * small tree with the fixture's helpers, runs frames where buttons or removals need them, then
 * builds the list and looks items up by the id of their game object. A list is a snapshot, so it
 * is built again after a change. Rectangles are in pixels from the top left; where no screen size
 * is set, the expected numbers are those of a 1080x1920 screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/UiTestKit.h"

namespace cc {
namespace {

using test::ExpectRectNear;
using test::Placement;

class UiDrawTest : public test::UiFixture {
 protected:
  // Matches on the owning object's id, so a Button finds the item of the Image beside it. The
  // result points into the list and is valid only while that list lives unchanged; null means that
  // nothing is drawn for the object.
  const UiDrawItem* Find(const UiDrawList& list, const Component* c) {
    for (const UiDrawItem& item : list)
      if (item.objectId == c->gameObject()->InstanceId()) return &item;
    return nullptr;
  }
};

// The values are anchor min, anchor max, pivot, position and size. With both anchors at one point
// the size is the element's own, here 600x400; in kFill the anchors span the parent, so a size of
// zero means exactly as large as the parent.
const Placement kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}};
const Placement kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

TEST_F(UiDrawTest, ItemsComeInDrawOrderWithTheirLookInPixels) {
  Screen::SetSize(1536, 2048);  // 1.4222 pixels per canvas unit
  // The canvas with the higher order is made first, so a list that followed creation order would
  // put the cover ahead of the panel and fail.
  Canvas* top = MakeCanvas("top", 1);
  Image* cover = MakeImage("cover", top, kFill);
  Canvas* base = MakeCanvas("base", 0);
  Image* panel = MakeImage("panel", base, kCentre);
  panel->sprite = "rounded";
  panel->cornerRadius = 24;
  panel->color = {1, 0, 0, 0.5f};
  panel->outlineColor = {0, 0, 0, 1};
  panel->outlineWidth = 3;
  RectTransform* labelRect = MakeRect("label", panel, kFill);
  Text* label = labelRect->gameObject()->AddComponent<Text>();
  label->text = "Level 1";
  label->fontSize = 40;
  label->alignment = TextAnchor::MiddleCenter;
  label->bold = true;
  // Four elements that must give no item: an inactive object, a disabled image, a text with no
  // string, and a clear image without an outline. The count of 3 below depends on all of them
  // being left out.
  MakeImage("hidden", panel, kFill)->gameObject()->SetActive(false);
  MakeImage("off", panel, kFill)->SetEnabled(false);
  MakeRect("empty", panel, kFill)->gameObject()->AddComponent<Text>();
  MakeImage("glass", panel, kFill)->color = Color::Clear();

  UiDrawList list = BuildUiDrawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].objectId, panel->gameObject()->InstanceId());
  EXPECT_EQ(list[1].objectId, label->gameObject()->InstanceId());
  EXPECT_EQ(list[2].objectId, cover->gameObject()->InstanceId());

  const UiDrawItem& p = list[0];
  EXPECT_EQ(p.kind, UiDrawKind::Image);
  // The canvas is 1080x1440 units here, so the panel starts at (240, 520) units; times 1.4222 that
  // is (341.333, 739.556) pixels.
  ExpectRectNear(p.rect, {341.333f, 739.556f, 853.333f, 568.889f});
  EXPECT_EQ(p.rotation, 0);
  EXPECT_EQ(p.shape, "rounded");
  // Lengths in the look are scaled as well as the rectangle: 24 units become 34.133 pixels and the
  // outline's 3 become 4.267.
  EXPECT_NEAR(p.cornerRadius, 34.133f, 1e-3f);
  EXPECT_NEAR(p.outlineWidth, 4.267f, 1e-3f);
  EXPECT_EQ(p.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(p.clipped);

  const UiDrawItem& t = list[1];
  EXPECT_EQ(t.kind, UiDrawKind::Text);
  EXPECT_EQ(t.text, "Level 1");
  EXPECT_NEAR(t.fontSize, 56.889f, 1e-3f);
  EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(t.bold);
  ExpectRectNear(t.rect, p.rect);
  EXPECT_EQ(t.outlineWidth, 0);

  ExpectRectNear(list[2].rect, {0, 0, 1536, 2048});
}

TEST_F(UiDrawTest, ATurnedElementGivesItsRectTurnAndExactCorners) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* bar = MakeImage("bar", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  bar->gameObject()->SetLocalEulerAngles({0, 0, 30});
  UiDrawList list = BuildUiDrawList();
  ASSERT_EQ(list.size(), 1u);
  const UiDrawItem& item = list[0];
  // The rectangle is the one before turning, placed about the centre (540, 960); the turn is given
  // apart from it, and the corners have it already applied.
  ExpectRectNear(item.rect, {440, 910, 200, 100}, 1e-3f);
  EXPECT_NEAR(item.rotation, 30, 1e-3f);
  // The element's bottom-left corner: the centre plus (-100, -50) turned 30 degrees, in top-left pixels.
  EXPECT_NEAR(item.corners[0].x, 478.397f, 1e-3f);
  // The turned offset is -100 * sin 30 - 50 * cos 30 = -93.301 upwards, which is 93.301 downwards
  // from 960 when y counts from the top.
  EXPECT_NEAR(item.corners[0].y, 1053.301f, 1e-3f);
  // Opposite corners sit symmetrically about the centre.
  EXPECT_NEAR(item.corners[0].x + item.corners[2].x, 1080, 1e-3f);
  EXPECT_NEAR(item.corners[1].y + item.corners[3].y, 1920, 1e-3f);
}

struct AlphaCase {
  const char* name;
  float outer;  // group alpha on the outer holder; < 0 for no group
  bool outerDisabled;
  float inner;  // group alpha on the inner holder; < 0 for no group
  bool innerIgnoresParents;
  float imageAlpha;
  float expected;  // < 0: not drawn
};

TEST_F(UiDrawTest, AlphaMultipliesDownTheTree) {
  // The expected alpha is the image's own times that of each enabled group above it: 0.5 * 0.5 *
  // 0.8 = 0.2. A group that ignores its parents stops the climb, so 0.4 * 0.8 = 0.32 and the outer
  // 0.5 plays no part.
  const std::vector<AlphaCase> cases = {
      {"no groups", -1, false, -1, false, 0.8f, 0.8f},
      {"two groups", 0.5f, false, 0.5f, false, 0.8f, 0.2f},
      {"outer only", 0.25f, false, -1, false, 1, 0.25f},
      {"inner ignores the outer", 0.5f, false, 0.4f, true, 0.8f, 0.32f},
      {"disabled outer group", 0.1f, true, 0.5f, false, 1, 0.5f},
      {"outer at 0 hides everything", 0, false, 1, false, 1, -1},
      {"image alpha 0", 1, false, 1, false, 0, -1},
  };
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* outer = MakeRect("outer", canvas, kFill);
    RectTransform* inner = MakeRect("inner", outer, kFill);
    Image* image = MakeImage("image", inner, kCentre);
    image->color = {0.2f, 0.4f, 0.6f, c.imageAlpha};
    if (c.outer >= 0) {
      auto* g = outer->gameObject()->AddComponent<CanvasGroup>();
      g->alpha = c.outer;
      g->SetEnabled(!c.outerDisabled);
    }
    if (c.inner >= 0) {
      auto* g = inner->gameObject()->AddComponent<CanvasGroup>();
      g->alpha = c.inner;
      g->ignoreParentGroups = c.innerIgnoresParents;
    }
    UiDrawList list = BuildUiDrawList();
    const UiDrawItem* item = Find(list, image);
    if (c.expected < 0) {
      EXPECT_EQ(item, nullptr);
    } else {
      // An ASSERT rather than an EXPECT, since the next lines read through the pointer.
      ASSERT_NE(item, nullptr);
      EXPECT_NEAR(item->color.a, c.expected, 1e-6f);
      EXPECT_NEAR(item->color.b, 0.6f, 1e-6f);  // only alpha is faded
    }
    // The canvas is removed and a frame run before the next case builds a tree with the same
    // names.
    world.Destroy(canvas->gameObject());
    Frame();
  }
}

TEST_F(UiDrawTest, ATransparentImageWithAnOutlineDrawsTheOutlineFadedByItsGroups) {
  Canvas* canvas = MakeCanvas("canvas");
  canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* ring = MakeImage("ring", canvas, kCentre);
  // The clear fill alone would drop the image from the list; the visible outline keeps it in. The
  // group fades the outline too: 0.8 * 0.5 = 0.4.
  ring->color = Color::Clear();
  ring->outlineColor = {1, 1, 1, 0.8f};
  ring->outlineWidth = 4;
  UiDrawList list = BuildUiDrawList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NEAR(list[0].outlineColor.a, 0.4f, 1e-6f);
  EXPECT_EQ(list[0].color.a, 0);
}

TEST_F(UiDrawTest, AHeldButtonDrawsSmallerWithWhatItHolds) {
  Canvas* canvas = MakeCanvas("canvas");
  Button* button =
      MakeButton("button", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, nullptr);
  Text* label = MakeRect("label", button, kFill)->gameObject()->AddComponent<Text>();
  label->text = "GO";
  label->fontSize = 40;
  Press({540, 960});
  // Several frames give the press look time to reach its full effect before it is measured.
  for (int i = 0; i < 5; ++i) Frame();
  UiDrawList list = BuildUiDrawList();
  // Held, the button is drawn at 0.94 of its size about its centre: 200x100 becomes 188x94,
  // starting at 540 - 94 = 446. The label shrinks with it, its font going from 40 to 37.6.
  ExpectRectNear(Find(list, button)->rect, {446, 913, 188, 94}, 1e-3f);
  ExpectRectNear(Find(list, label)->rect, {446, 913, 188, 94}, 1e-3f);
  EXPECT_NEAR(Find(list, label)->fontSize, 37.6f, 1e-3f);
  // Only the drawing shrinks.
  ExpectRectNear(button->gameObject()->GetComponent<RectTransform>()->ScreenRectTopLeft(),
                 {440, 910, 200, 100});
  Release();
  for (int i = 0; i < 5; ++i) Frame();
  list = BuildUiDrawList();
  ExpectRectNear(Find(list, button)->rect, {440, 910, 200, 100}, 1e-3f);
}

TEST_F(UiDrawTest, AButtonsTintColoursItsGraphic) {
  Canvas* canvas = MakeCanvas("canvas");
  Button* button = MakeButton("button", canvas, {}, nullptr);
  Image* image = button->gameObject()->GetComponent<Image>();
  image->color = {0.5f, 1, 1, 1};
  button->interactable = false;
  // The button passes its disabled colour on to the image during a frame, so the list must be
  // built after one.
  Frame();
  UiDrawList list = BuildUiDrawList();
  const UiDrawItem* item = Find(list, image);
  ASSERT_NE(item, nullptr);
  // Tint and image colour are multiplied channel by channel: red is 0.5 * 0.78 = 0.39, while
  // green, at 1, becomes 0.78.
  EXPECT_NEAR(item->color.r, 0.39f, 1e-6f);
  EXPECT_NEAR(item->color.g, 0.78f, 1e-6f);
  EXPECT_NEAR(item->color.a, 0.5f, 1e-6f);
}

TEST_F(UiDrawTest, MasksClipTheirSubtree) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* window = MakeImage("window", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  window->gameObject()->AddComponent<RectMask>();
  Image* row = MakeImage("row", window, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {300, 100}});
  // The inner mask covers x 240 to 360 and y 960 to 1060, while the window covers x 340 to 740 and
  // y 860 to 1060. Only a strip 20 pixels wide is in both.
  Image* inner = MakeImage("inner", window, {{0, 0}, {0, 0}, {0, 0}, {-100, 0}, {120, 100}});
  inner->gameObject()->AddComponent<RectMask>();
  Image* nested = MakeImage("nested", inner, kFill);
  Image* beyond =
      MakeImage("beyond", window, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, 0}, {50, 50}});
  beyond->gameObject()->AddComponent<RectMask>();
  Image* lost = MakeImage("lost", beyond, kFill);

  UiDrawList list = BuildUiDrawList();
  // The row ends at y 860, just where the window begins, so none of it shows. It is still listed:
  // an item is not dropped for lying outside a clip that has an area.
  const UiDrawItem* r = Find(list, row);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->clipped);
  ExpectRectNear(r->clip, {340, 860, 400, 200});
  ExpectRectNear(r->rect, {390, 760, 300, 100});  // drawn where it is; the scissor cuts it
  // A mask inside a mask clips to the overlap of the two.
  const UiDrawItem* n = Find(list, nested);
  ASSERT_NE(n, nullptr);
  ExpectRectNear(n->clip, {340, 960, 20, 100});
  // Outside every part of the mask above: nothing to draw.
  EXPECT_EQ(Find(list, lost), nullptr);
}

TEST_F(UiDrawTest, ComponentsAddedRemovedOrClonedAfterAFrameAreSeen) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* slot = MakeRect("slot", canvas, kCentre);
  // A bare rectangle draws nothing. Building the list here also means that the image added next
  // must be noticed after an earlier build.
  EXPECT_TRUE(BuildUiDrawList().empty());
  Image* image = slot->gameObject()->AddComponent<Image>();
  image->color = {1, 0, 0, 1};
  UiDrawList list = BuildUiDrawList();
  ASSERT_EQ(list.size(), 1u);

  GameObject* copy = world.Instantiate(slot->gameObject(), canvas->gameObject());
  // Recolouring the clone checks that it has an image of its own; the first item must stay red.
  copy->GetComponent<Image>()->color = {0, 0, 1, 1};
  list = BuildUiDrawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(list[1].objectId, copy->InstanceId());
  EXPECT_EQ(list[1].color, (Color{0, 0, 1, 1}));

  // Only the component is destroyed; its object stays on the canvas but must no longer give an
  // item.
  world.Destroy(image);
  Frame();
  list = BuildUiDrawList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].objectId, copy->InstanceId());
}

}  // namespace
}  // namespace cc
