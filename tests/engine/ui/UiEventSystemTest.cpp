/*
 * Drives the pointer through presses, moves and releases and checks what UiEventSystem makes of
 * them: which graphic is hit, which button is clicked, and what is reported about the pointer
 * being over the interface. Hits are decided from the laid-out shapes, so layout has to match the
 * current screen before a raycast. A hit graphic leads to the button that holds it, and a click
 * needs the press and the release to agree on that button. Pointer positions in the tests count
 * from the top left, while the raycast itself counts from the bottom left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/UiTestKit.h"

namespace cc {
namespace {

using test::Placement;

class UiEventSystemTest : public test::UiFixture {
 protected:
  // Asks for the hit without running a frame, so it lays out the active canvases itself; otherwise
  // elements just built or turned could be tested at old places. The y is flipped for the raycast:
  // 80 from the top of a 1920 screen is 1840 from the bottom. An empty name means no hit.
  std::string HitName(Vector2 topLeft) {
    for (Canvas* c : Canvas::ActiveCanvases()) c->UpdateLayout();
    Graphic* g = UiEventSystem::Raycast({topLeft.x, static_cast<float>(Screen::height()) - topLeft.y});
    return g ? g->gameObject()->name() : "";
  }
};

// Pinned by its top-right corner, 20 in from the right and 30 down. On a 1080 wide screen it
// covers x 860 to 1060 and y 30 to 130, hence the centre (960, 80) in the cases below.
const Placement kCorner{{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}};

struct CornerCase {
  int w, h;
  Vector2 centre;  // top-left pixels
  float leftEdge;
};

TEST_F(UiEventSystemTest, ACornerButtonIsHitWhereItIsDrawnOnEachScreenShape) {
  // The two phones share a width and so give the same pixels. The tablet is 1536 / 1080 = 1.4222
  // times as wide, which moves the left edge from 860 to 1223.111.
  const std::vector<CornerCase> cases = {
      {1080, 1920, {960, 80}, 860},
      {1080, 2340, {960, 80}, 860},
      {1536, 2048, {1365.333f, 113.778f}, 1223.111f},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Screen::SetSize(c.w, c.h);
    Canvas* canvas = MakeCanvas("canvas");
    int clicks = 0;
    MakeButton("corner", canvas, kCorner, &clicks);
    Tap(c.centre);
    EXPECT_EQ(clicks, 1);
    Tap({c.leftEdge + 2, c.centre.y});
    EXPECT_EQ(clicks, 2);
    // Press and Release are used apart here, because the pointer state has to be read while the
    // pointer is down. Two pixels on either side of the edge pin it closely.
    Press({c.leftEdge - 2, c.centre.y});
    EXPECT_FALSE(UiEventSystem::IsPointerOverUi());
    Release();
    EXPECT_EQ(clicks, 2);
    world.Destroy(canvas->gameObject());
    Frame();
  }
}

TEST_F(UiEventSystemTest, ACanvasLaidOutForOneScreenFollowsTheNextScreenShape) {
  Screen::SetSize(1080, 1920);
  Canvas* canvas = MakeCanvas("canvas");
  int clicks = 0;
  MakeButton("corner", canvas, kCorner, &clicks);
  Screen::SetSize(1536, 2048);
  Tap({1365.333f, 113.778f});  // where the button is on the tablet; the old place is now empty
  EXPECT_EQ(clicks, 1);
  // On the tablet the button starts at x 1223, so this point, its centre on the phone, must now
  // miss.
  Tap({960, 80});
  EXPECT_EQ(clicks, 1);
}

// The top-most raycast target under a point, over several arrangements of two overlapping elements.
struct OverlapCase {
  const char* name;
  // Builds one arrangement on two fresh canvases; the second is made after the first, which
  // matters when their sort orders are equal.
  std::function<void(test::UiFixture&, Canvas* first, Canvas* second)> build;
  const char* expected;  // "" for nothing hit
};

TEST_F(UiEventSystemTest, TheTopMostActiveTargetUnderThePointerIsHit) {
  // Both sizes are centred, so both cover the probed point (540, 960) and stacking alone decides
  // between them.
  const Placement big{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
  const Placement small{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}};
  using F = test::UiFixture;
  auto img = [](F& f, const std::string& n, Component* parent, const Placement& p) {
    return f.MakeImage(n, parent, p);
  };
  const std::vector<OverlapCase> cases = {
      {"later sibling over earlier",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         img(f, "over", a, small);
       },
       "over"},
      {"child over parent",
       [&](F& f, Canvas* a, Canvas*) { img(f, "child", img(f, "parent", a, small), big); }, "child"},
      {"later sibling over an earlier sibling's child",
       [&](F& f, Canvas* a, Canvas*) {
         // The nested image must not win by being deeper: a later sibling lies over the whole
         // subtree of an earlier one.
         img(f, "deep", img(f, "first", a, big), small);
         img(f, "second", a, big);
       },
       "second"},
      {"higher sort order over a canvas made later",
       [&](F& f, Canvas* a, Canvas* b) {
         // The canvas made first gets the higher order, so creation order and sort order disagree.
         a->sortingOrder = 5;
         img(f, "onHigh", a, big);
         img(f, "onLow", b, big);
       },
       "onHigh"},
      {"equal sort order: the later canvas",
       [&](F& f, Canvas* a, Canvas* b) {
         img(f, "onFirst", a, big);
         img(f, "onSecond", b, big);
       },
       "onSecond"},
      {"no raycast target: the one below",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         img(f, "over", a, small)->raycastTarget = false;
       },
       "under"},
      {"a text is no target unless asked",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         f.MakeRect("label", a, small)->gameObject()->AddComponent<Text>()->text = "hello";
       },
       "under"},
      {"fully transparent image still blocks",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         // Colour alpha does not affect hits. The draw list leaves such an image out, yet it takes
         // the pointer; a group's alpha of 0, in the next case, lets the pointer through.
         img(f, "glass", a, small)->color = Color::Clear();
       },
       "glass"},
      {"group with alpha 0: passed through",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         img(f, "faded", a, small)->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
       },
       "under"},
      {"alpha 0 higher up the tree",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         Image* holder = img(f, "holder", a, small);
         // The holder is taken out of the running, so the result shows whether the alpha of 0
         // reaches the image inside it.
         holder->raycastTarget = false;
         holder->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
         img(f, "inner", holder, small);
       },
       "under"},
      {"group not blocking: passed through",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         img(f, "ghost", a, small)->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       "under"},
      {"a disabled group counts for nothing",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         auto* g = img(f, "over", a, small)->gameObject()->AddComponent<CanvasGroup>();
         // This setting would let the pointer through if the group counted; disabling the group
         // must cancel it.
         g->blocksRaycasts = false;
         g->SetEnabled(false);
       },
       "over"},
      {"non-interactable group still blocks",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         // Interactable decides whether a button may be clicked, not whether a graphic stops the
         // pointer from reaching what lies below.
         img(f, "locked", a, small)->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
       },
       "locked"},
      {"inactive object: the one below",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         img(f, "hidden", a, small)->gameObject()->SetActive(false);
       },
       "under"},
      {"disabled image: the one below",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         img(f, "off", a, small)->SetEnabled(false);
       },
       "under"},
      {"disabled canvas: nothing on it",
       [&](F& f, Canvas* a, Canvas* b) {
         img(f, "under", a, big);
         img(f, "onOff", b, big);
         b->SetEnabled(false);
       },
       "under"},
      {"outside a mask: the one below",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "under", a, big);
         // The mask window sits 300 above the centre and its child 300 below the window, which
         // puts the child back over the probed point but outside the mask.
         Image* window =
             img(f, "window", a, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {100, 100}});
         window->raycastTarget = false;
         window->gameObject()->AddComponent<RectMask>();
         img(f, "masked", window, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {100, 100}});
       },
       "under"},
      {"nothing there",
       [&](F& f, Canvas* a, Canvas*) {
         img(f, "elsewhere", a, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}});
       },
       ""},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas* a = MakeCanvas("first");
    Canvas* b = MakeCanvas("second");
    c.build(*this, a, b);
    EXPECT_EQ(HitName({540, 960}), c.expected);
    world.Destroy(a->gameObject());
    world.Destroy(b->gameObject());
    Frame();
  }
}

TEST_F(UiEventSystemTest, AButtonTurnedOrScaledIsHitOnItsDrawnShape) {
  Canvas* canvas = MakeCanvas("canvas");
  int clicks = 0;
  Button* b =
      MakeButton("diamond", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, &clicks);
  b->gameObject()->SetLocalEulerAngles({0, 0, 45});
  // Turned by 45 degrees, the 200 square reaches 141.4 from its centre along each axis, so 130 is
  // inside. At (90, 90) the two distances add up to 180, more than 141.4, so that point is
  // outside.
  EXPECT_EQ(HitName({540 + 130, 960}), "diamond");  // inside the diamond's corner, outside the square
  EXPECT_EQ(HitName({540 + 90, 960 - 90}), "");     // inside the square's corner, outside the diamond
  b->gameObject()->SetLocalEulerAngles({0, 0, 0});
  b->gameObject()->SetLocalScale({0.5f, 0.5f, 1});
  // At half scale the button reaches 50 from its centre, so 45 hits and 55 misses.
  EXPECT_EQ(HitName({540 + 45, 960}), "diamond");
  EXPECT_EQ(HitName({540 + 55, 960}), "");
  // Flat in depth (a scale of zero in z) changes nothing on the screen.
  b->gameObject()->SetLocalScale({1, 1, 0});
  // A zero z scale leaves the full 3D transform without an inverse, so a hit test that relied on
  // one would fail here.
  EXPECT_EQ(HitName({540 + 95, 960}), "diamond");
}

TEST_F(UiEventSystemTest, ClicksNeedPressAndReleaseOnTheSameInteractableButton) {
  Canvas* canvas = MakeCanvas("canvas");
  int a = 0, b = 0;
  Button* left =
      MakeButton("left", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {200, 200}}, &a);
  Button* right =
      MakeButton("right", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {200, 200}}, &b);
  const Vector2 l = CentreTopLeft(left), r = CentreTopLeft(right), empty{540, 300};

  // The counters run on through the whole test, so each expected value includes the clicks before
  // it.
  Press(l);  // press on one, release on another: neither
  Move(r);
  Release();
  EXPECT_EQ(a + b, 0);

  Press(empty);  // press elsewhere, release on a button: nothing
  Move(r);
  Release();
  EXPECT_EQ(b, 0);

  Press(l);  // leave and come back before releasing: a click
  Move(empty);
  Move(l);
  Release();
  EXPECT_EQ(a, 1);

  left->interactable = false;  // not interactable: no click, but the press is still over the interface
  Press(l);
  EXPECT_TRUE(UiEventSystem::IsPointerOverUi());
  EXPECT_TRUE(UiEventSystem::PressBeganOverUi());
  Release();
  EXPECT_EQ(a, 1);

  Press(l);  // interactable again by the release: the click counts
  left->interactable = true;
  Release();
  EXPECT_EQ(a, 2);

  Press(r);  // interactable no more by the release: nothing
  right->interactable = false;
  Release();
  EXPECT_EQ(b, 0);
  right->interactable = true;

  // The button's own flag was just set back to true, so the refusal can come only from the group.
  right->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(right->IsInteractable());
  Tap(r);
  EXPECT_EQ(b, 0);

  left->SetEnabled(false);  // a disabled button is no button; its image still blocks
  Tap(l);
  EXPECT_EQ(a, 2);
}

TEST_F(UiEventSystemTest, AHitOnAGraphicInsideAButtonClicksTheButton) {
  Canvas* canvas = MakeCanvas("canvas");
  int clicks = 0;
  Button* button =
      MakeButton("button", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120}}, &clicks);
  Image* icon = MakeImage("icon", button, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {80, 80}});
  RectTransform* label = MakeRect("label", button, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // A text is no raycast target by default, so a tap here reaches the button's own image. The icon
  // is a target, and its tap has to be passed up to the button.
  label->gameObject()->AddComponent<Text>()->text = "PLAY";
  Tap(CentreTopLeft(icon));
  Tap(CentreTopLeft(label));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventSystemTest, ListenersRunInOrderAndMayRemoveTheirButton) {
  Canvas* canvas = MakeCanvas("canvas");
  Button* button = MakeButton("button", canvas, {}, nullptr);
  std::vector<int> calls;
  button->AddListener([&] { calls.push_back(1); });
  button->AddListener([&] {
    calls.push_back(2);
    // The click is still being delivered when the button is destroyed and its listener list grows.
    // The third listener must run all the same, and the walk over the listeners must survive both
    // changes.
    world.Destroy(button->gameObject());
    button->AddListener([&] { calls.push_back(99); });  // joins later clicks, not this one
  });
  button->AddListener([&] { calls.push_back(3); });
  Tap(CentreTopLeft(button));
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(button->IsAlive());
  // Taps where the button was: neither the old listeners nor the one adding 99 may run.
  Tap({540, 960});
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(UiEventSystemTest, PointerOverUiReportsEachFrameOfAPress) {
  Canvas* canvas = MakeCanvas("canvas");
  // The panel stretches across the bottom and covers y 1520 to 1920, so 1700 and 1800 are over it
  // and 1000 is not.
  Image* panel = MakeImage("panel", canvas, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 400}});  // bottom 400 px
  (void)panel;
  struct Step {
    const char* action;
    Vector2 at;
    bool over, began;
  };
  // "over" follows the pointer from step to step, while "began" is fixed by the press and holds
  // through the release. Both still report on the step of the release and clear on the idle one
  // after it. A press that began off the panel stays false even when dragged onto it.
  const std::vector<Step> steps = {
      {"press", {540, 1800}, true, true}, {"move", {540, 1000}, false, true},
      {"move", {540, 1700}, true, true},  {"release", {}, true, true},
      {"idle", {}, false, false},         {"press", {540, 1000}, false, false},
      {"move", {540, 1800}, true, false}, {"release", {}, true, false},
      {"idle", {}, false, false},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i << " " << s.action);
    std::string act = s.action;
    if (act == "press") Press(s.at);
    if (act == "move") Move(s.at);
    if (act == "release") Release();
    if (act == "idle") Frame();
    EXPECT_EQ(UiEventSystem::IsPointerOverUi(), s.over);
    EXPECT_EQ(UiEventSystem::PressBeganOverUi(), s.began);
  }
}

TEST_F(UiEventSystemTest, AHeldButtonLooksPressedAndComesBackOnRelease) {
  Canvas* canvas = MakeCanvas("canvas");
  int clicks = 0;
  Button* button = MakeButton("button", canvas, {}, &clicks);
  Image* image = button->gameObject()->GetComponent<Image>();
  Press(CentreTopLeft(button));
  for (int i = 0; i < 6; ++i) Frame();  // 0.1 s held
  EXPECT_TRUE(UiEventSystem::IsHeld(button));
  EXPECT_FLOAT_EQ(button->pressAmount(), 1);
  EXPECT_EQ(image->tint, button->pressedColor);
  Move({10, 10});  // dragged off: released look while still held
  Frame();
  // The pointer is still down, but held means down and over the button, so dragging off ends it.
  EXPECT_FALSE(UiEventSystem::IsHeld(button));
  EXPECT_EQ(image->tint, button->normalColor);
  Release();
  // The press amount fades over time, so it is read only after several frames, unlike the tint,
  // which was already back to normal while the pointer was off the button.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FLOAT_EQ(button->pressAmount(), 0);
  button->interactable = false;
  Frame();
  EXPECT_EQ(image->tint, button->disabledColor);
  EXPECT_EQ(image->color, Color::White());  // the game's own colour is left alone
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, APressDoesNotSurviveASceneLoad) {
  int clicks = 0;
  Button* button = nullptr;
  // The builder runs at each load, so the reload below makes a new canvas and button in the same
  // place and a new value for the pointer.
  world.RegisterScene(0, "menu", [&](World&) {
    Canvas* canvas = MakeCanvas("canvas");
    button = MakeButton("button", canvas, {}, &clicks);
  });
  world.LoadSceneNow(0);
  Frame();
  Press({540, 960});
  // The reload is asked for while the pointer is down. The release then lands on the new button,
  // which never saw the press and must not be clicked.
  world.LoadScene(0);
  Frame();
  Release();
  EXPECT_EQ(clicks, 0);
  // A full tap on the new button still works, so the reload has not left the pointer stuck.
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace cc
