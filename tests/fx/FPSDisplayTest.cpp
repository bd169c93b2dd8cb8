// The frame-rate read-out: its format and its smoothing.
#include <gtest/gtest.h>

#include "core/World.h"
#include "fx/FPSDisplay.h"
#include "ui/Ui.h"

namespace cc {
namespace {

// Format takes the frame time in seconds, not the rate; 1/59.6 and 1/59.4 fall on either side of
// the rounding boundary.
TEST(FPSDisplay, FormatsTheRateAsAWholeNumberInParentheses) {
  struct Case {
    float frameTime;
    const char* text;
  };
  const Case cases[] = {
      {1.0f / 60, "(60 fps)"},   {1.0f / 30, "(30 fps)"},    {1.0f / 120, "(120 fps)"},
      {1.0f / 144, "(144 fps)"}, {1.0f / 59.6f, "(60 fps)"}, {1.0f / 59.4f, "(59 fps)"},
      {2.0f, "(1 fps)"},  // 0.5 rounds away from zero
      {0.25f, "(4 fps)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FPSDisplay::Format(c.frameTime), c.text) << c.frameTime;
}

TEST(FPSDisplay, StartsAtTenTimesTheRateAndSettlesWithinAFewDozenFrames) {
  World world;
  GameObject* o = world.CreateObject("FPS");
  o->AddComponent<RectTransform>();
  auto* label = o->AddComponent<Text>();
  auto* fps = o->AddComponent<FPSDisplay>();
  fps->text = label;
  world.Step(1.0f / 60);
  // The average starts at zero and takes in a tenth of the gap: 1/60 s becomes 1/600 s, which
  // reads as 600.
  EXPECT_EQ(label->text, "(600 fps)");
  float last = 1e9f;
  for (int frame = 2; frame <= 60; ++frame) {
    world.Step(1.0f / 60);
    // Skips the opening parenthesis; the number ends at the space before the unit.
    const float shown = std::stof(label->text.substr(1));
    EXPECT_LE(shown, last) << "frame " << frame;
    last = shown;
  }
  // After 60 frames the average lacks only 0.9^60, about 0.2%, of the true frame time: 60.1 fps,
  // shown as 60.
  EXPECT_EQ(label->text, "(60 fps)");
  // A slower stretch is followed: a tenth of the gap each frame.
  const float before = fps->deltaTime;
  world.Step(1.0f / 30);
  EXPECT_NEAR(fps->deltaTime, before + (1.0f / 30 - before) * 0.1f, 1e-7f);
}

}  // namespace
}  // namespace cc
