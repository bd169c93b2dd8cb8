/*
 * Checks the conversions between viewport points (0 to 1), screen pixels, canvas units and
 * anchored positions. The tests set a screen size, build a canvas and elements through the
 * fixture, then compare a conversion with a hand-worked value or with the place where an element
 * ends up. The screen size is shared state, so a canvas that outlives a size change is laid out
 * again before it is measured.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Camera.h"
#include "support/UiTestKit.h"

namespace cc {
namespace {

using test::Placement;

// Adds nothing of its own; the world, MakeCanvas, MakeRect and Frame used below come from the base
// fixture.
class UiMathTest : public test::UiFixture {};

// The canvas value is measured from the canvas centre. At 1536 x 2048 the scale is 1536 / 1080,
// which makes the canvas 1080 x 1440 units, so viewport (1, 1) gives (540, 720).
struct ViewportCase {
  int w, h;
  Vector2 viewport;
  Vector2 canvas;
};

TEST_F(UiMathTest, ViewportPointsMapToCanvasUnitsFromTheCentre) {
  const std::vector<ViewportCase> cases = {
      {1080, 2340, {0.5f, 0.5f}, {0, 0}},        {1080, 2340, {0, 0}, {-540, -1170}},
      {1080, 2340, {0.25f, 0.75f}, {-270, 585}}, {1080, 1920, {1, 0.1f}, {540, -768}},
      {1536, 2048, {1, 1}, {540, 720}},          {1536, 2048, {0.5f, 0}, {0, -720}},
  };
  Canvas* canvas = MakeCanvas("canvas");
  for (const ViewportCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " (" << c.viewport.x << ", " << c.viewport.y
                                    << ")");
    Screen::SetSize(c.w, c.h);
    // The same canvas serves every case, so its layout has to follow the new screen size before
    // anything is converted.
    canvas->UpdateLayout();
    Vector2 got = UiMath::ViewportToCanvas(*canvas, c.viewport);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3f);
    // The longer route through screen pixels must give the same canvas point, and converting that
    // point back must return the pixel it came from.
    Vector2 screen = UiMath::ViewportToScreen(c.viewport);
    Vector2 viaScreen = UiMath::ScreenToCanvas(*canvas, screen);
    EXPECT_NEAR(viaScreen.x, c.canvas.x, 1e-3f);
    EXPECT_NEAR(viaScreen.y, c.canvas.y, 1e-3f);
    Vector2 back = canvas->CanvasToScreen(got);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
  }
}

// Whatever the parent, the anchored position found for a viewport point puts the element's pivot there.
TEST_F(UiMathTest, AnAnchoredPositionForAViewportPointPutsThePivotOverIt) {
  // The parent's placement, scale and turn (degrees about z) are what the conversion has to undo;
  // element is the icon's own placement inside that parent.
  struct ParentCase {
    const char* name;
    Placement parent;
    Vector3 scale;
    float turn;
    Placement element;
  };
  const std::vector<ParentCase> parents = {
      {"canvas centre", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {1, 1, 1}, 0, {}},
      {"top-left panel, corner anchors",
       {{0, 1}, {0, 1}, {0, 1}, {40, -60}, {500, 300}},
       {1, 1, 1},
       0,
       {{1, 0}, {1, 0}, {0, 1}, {0, 0}, {60, 60}}},
      {"scaled and turned panel",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {400, 400}},
       {0.5f, 0.5f, 1},
       90,
       {{0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {-100, -100}}},
  };
  const Vector2 points[] = {{0.5f, 0.5f}, {0.1f, 0.9f}, {0.8f, 0.3f}};
  for (auto [w, h] : {std::pair{1080, 2340}, {1536, 2048}}) {
    Screen::SetSize(w, h);
    for (const ParentCase& pc : parents) {
      Canvas* canvas = MakeCanvas("canvas");
      RectTransform* parent = MakeRect("parent", canvas, pc.parent);
      parent->gameObject()->SetLocalScale(pc.scale);
      parent->gameObject()->SetLocalEulerAngles({0, 0, pc.turn});
      RectTransform* icon = MakeRect("icon", parent, pc.element);
      for (Vector2 v : points) {
        SCOPED_TRACE(testing::Message()
                     << pc.name << " on " << w << "x" << h << " at (" << v.x << ", " << v.y << ")");
        // The object's position is in screen pixels, whatever the canvas scale: viewport (0.1,
        // 0.9) on 1536 x 2048 must put it at (153.6, 1843.2).
        icon->SetAnchoredPosition(UiMath::AnchoredPositionForViewportPoint(*icon, v));
        Vector3 at = icon->gameObject()->position();
        EXPECT_NEAR(at.x, v.x * w, 0.01f);
        EXPECT_NEAR(at.y, v.y * h, 0.01f);
      }
      // Each case builds its own canvas, so this one goes, with the parent and icon under it,
      // before the next is made.
      world.Destroy(canvas->gameObject());
      Frame();
    }
  }
}

TEST_F(UiMathTest, AWorldPointSeenByTheCameraGivesTheIconsAnchoredPosition) {
  Screen::SetSize(1080, 2340);
  GameObject* camObject = world.CreateObject("camera");
  camObject->SetPosition({0, 0, -10});
  Camera* camera = camObject->AddComponent<Camera>();
  camera->orthographicSize = 5;
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* icon =
      MakeRect("icon", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
  struct Case {
    Vector3 world;
    Vector2 anchored;
  };
  // Half-height 5 world units = 1170 canvas units; half-width 5 * 1080/2340 world units = 540 canvas units.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0}},
      {{1, 0, 3}, {234, 0}},
      {{0, 2, 0}, {0, 468}},
      {{-2.30769f, -5, 0}, {-540, -1170}},
  };
  for (const Case& c : cases) {
    Vector2 a = UiMath::AnchoredPositionForWorldPoint(*icon, *camera, c.world);
    EXPECT_NEAR(a.x, c.anchored.x, 0.01f);
    EXPECT_NEAR(a.y, c.anchored.y, 0.01f);
  }
}

TEST_F(UiMathTest, AnIconFlownToAnotherElementsWorldPositionLandsOnIt) {
  // A collect icon flies by world position to a goal counter inside a scaled bar.
  Screen::SetSize(1536, 2048);
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* bar = MakeRect("bar", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 200}});
  bar->gameObject()->SetLocalScale({0.8f, 0.8f, 1});
  // The pivot is on the middle of the right edge, so the counter's position is not its centre. In
  // its own units the centre is at (-60, 0), and TransformPoint carries that through the bar's 0.8
  // scale.
  RectTransform* counter = MakeRect("counter", bar, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {120, 120}});
  RectTransform* icon =
      MakeRect("icon", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}});
  Vector3 target = counter->gameObject()->TransformPoint(
      {counter->rect().center().x, counter->rect().center().y, 0});  // the counter's centre
  // The icon hangs from the canvas and the counter from the scaled bar, so their anchored
  // positions cannot be compared; a world position can be shared. The icon's pivot is its centre,
  // so its centre lands on the target.
  icon->gameObject()->SetPosition(target);
  EXPECT_NEAR(icon->ScreenRectTopLeft().center().x, counter->ScreenRectTopLeft().center().x, 1e-3f);
  EXPECT_NEAR(icon->ScreenRectTopLeft().center().y, counter->ScreenRectTopLeft().center().y, 1e-3f);
}

}  // namespace
}  // namespace cc
