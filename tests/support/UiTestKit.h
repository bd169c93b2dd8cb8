// Builders and pointer helpers shared by the interface tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/Input.h"
#include "base/Log.h"
#include "core/World.h"
#include "ui/Ui.h"

namespace cc::test {

// Builds interface objects in a bare world and drives them with simulated pointer input. The
// builders nest: a button starts as an image, and an image as a rectangle laid out from a
// Placement. The pointer helpers feed the shared Input state and then step the world, whose
// sampling hook the fixture points at Input, so a press and its release fall in separate frames.
struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 pos;
  Vector2 sizeDelta{100, 100};
};

// A world with the pointer sampled and handed to the event system each frame, on a screen of a given size.
class UiFixture : public testing::Test {
 public:
  UiFixture() {
    // Input and the event system are static and outlive the fixture, so both are reset here and
    // again in the destructor; otherwise pointer state could carry over between tests.
    Input::Reset();
    UiEventSystem::Reset();
    Screen::SetSize(1080, 1920);
    world.sampleInput = [] { Input::Sample(); };
    UiEventSystem::Install(world);
  }
  ~UiFixture() override {
    Input::Reset();
    UiEventSystem::Reset();
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0) {
    GameObject* o = world.CreateObject(name);
    Canvas* c = o->AddComponent<Canvas>();
    // Matches the constructor's screen size, so the width and height ratios are both 1 (1080/1080,
    // 1920/1920).
    c->referenceResolution = {1080, 1920};
    c->matchWidthOrHeight = match;
    c->sortingOrder = sortingOrder;
    o->AddComponent<RectTransform>();
    c->UpdateLayout();
    return c;
  }
  RectTransform* MakeRect(const std::string& name, GameObject* parent, const Placement& p) {
    GameObject* o = world.CreateObject(name, parent);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->Set(p.anchorMin, p.anchorMax, p.pivot, p.pos, p.sizeDelta);
    return rt;
  }
  RectTransform* MakeRect(const std::string& name, Component* parent, const Placement& p) {
    return MakeRect(name, parent->gameObject(), p);
  }
  Image* MakeImage(const std::string& name, GameObject* parent, const Placement& p) {
    return MakeRect(name, parent, p)->gameObject()->AddComponent<Image>();
  }
  Image* MakeImage(const std::string& name, Component* parent, const Placement& p) {
    return MakeImage(name, parent->gameObject(), p);
  }
  // A button with its own image; counts its clicks into `clicks`.
  Button* MakeButton(const std::string& name, Component* parent, const Placement& p, int* clicks) {
    Image* img = MakeImage(name, parent, p);
    Button* b = img->gameObject()->AddComponent<Button>();
    // The listener keeps the raw pointer, so the counter must outlive the button; with null, no
    // listener is added.
    if (clicks) b->AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Frame() { world.Step(1.0f / 60); }
  // Pointer actions in top-left pixels, each followed by a frame.
  void Press(Vector2 tl) {
    Input::FeedDown(tl.x, tl.y);
    Frame();
  }
  void Move(Vector2 tl) {
    Input::FeedMove(tl.x, tl.y);
    Frame();
  }
  void Release() {
    Input::FeedUp();
    Frame();
  }
  void Tap(Vector2 tl) {
    Press(tl);
    Release();
  }
  static Vector2 CentreTopLeft(const Component* c) {
    // Gives the same top-left pixels that Press, Move and Tap take; the object must have a
    // RectTransform.
    return c->gameObject()->GetComponent<RectTransform>()->ScreenRectTopLeft().center();
  }

  World world;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tol = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.width, expected.width, tol);
  EXPECT_NEAR(actual.height, expected.height, tol);
}

}  // namespace cc::test
