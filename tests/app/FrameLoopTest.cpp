// The one frame loop of every shell, on a headless run of the game.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "base/Log.h"
#include "runtime/Runtime.h"

namespace cc {
namespace {

class FrameLoopTest : public testing::Test {
 protected:
  FrameLoopTest() {
    Log::SetQuiet(true);
    options.headless = true;
    options.fresh = true;
  }
  ~FrameLoopTest() override { Log::SetQuiet(false); }

  void Start() {
    app = std::make_unique<App>(options);
    ASSERT_EQ(app->Init(), -1);
  }
  double Time() { return app->world().time().time; }

  Options options;
  std::unique_ptr<App> app;
};

// Frames last as long as the clock says, the first a 60th of a second; with the cap, a tick sooner than the
// game's target rate (120 frames a second) steps nothing and draws nothing, and the next frame is measured
// from the last one stepped.
TEST_F(FrameLoopTest, FramesFollowTheClockAndTheCapSkipsTicksThatComeTooSoon) {
  Start();
  FrameLoop loop(*app, {.fixedFrame = std::nullopt, .capToTargetRate = true});
  int draws = 0;
  loop.draw = [&] { ++draws; };
  ASSERT_TRUE(loop.Tick(5.0));
  EXPECT_NEAR(Time(), 1.0 / 60, 1e-6);
  ASSERT_TRUE(loop.Tick(5.05));
  EXPECT_NEAR(Time(), 1.0 / 60 + 0.05, 1e-5);
  ASSERT_TRUE(loop.Tick(5.052));
  EXPECT_NEAR(Time(), 1.0 / 60 + 0.05, 1e-5);
  EXPECT_EQ(draws, 2);
  ASSERT_TRUE(loop.Tick(5.06));
  EXPECT_NEAR(Time(), 1.0 / 60 + 0.06, 1e-5);
  EXPECT_EQ(draws, 3);

  // Without the cap (the web page), every tick is a frame.
  FrameLoop uncapped(*app, {});
  uncapped.Tick(1.0);
  const double before = Time();
  uncapped.Tick(1.002);
  EXPECT_NEAR(Time() - before, 0.002, 1e-5);
}

// A fixed frame time ignores the clock; once the run has ended no frame is stepped, but the last one is still
// drawn.
TEST_F(FrameLoopTest, AFixedFrameIgnoresTheClockAndAnEndedRunOnlyDraws) {
  options.maxSeconds = 0.1f;
  Start();
  FrameLoop loop(*app, {.fixedFrame = 0.05f});
  int draws = 0;
  loop.draw = [&] { ++draws; };
  EXPECT_TRUE(loop.Tick(0));
  EXPECT_TRUE(loop.Tick(0));
  EXPECT_NEAR(Time(), 0.1, 1e-5);
  EXPECT_FALSE(loop.Tick(100));
  EXPECT_TRUE(loop.ended());
  EXPECT_FALSE(loop.Tick(200));
  EXPECT_NEAR(Time(), 0.1, 1e-5);
  EXPECT_EQ(draws, 4);
}

// While paused a tick steps and draws nothing, however long the clock runs; the frame after the resume is
// timed as a first frame, so the time away never becomes game time.
TEST_F(FrameLoopTest, NoFrameCarriesThePause) {
  Start();
  FrameLoop loop(*app, {.fixedFrame = std::nullopt, .capToTargetRate = true});
  int draws = 0;
  loop.draw = [&] { ++draws; };
  loop.Tick(1.0);
  loop.Tick(1.01);
  const double before = Time();
  app->runtime().Pause(PauseReason::Hidden);
  EXPECT_TRUE(loop.Tick(2.0));
  EXPECT_TRUE(loop.Tick(30.0));
  EXPECT_EQ(Time(), before);
  EXPECT_EQ(draws, 2);
  app->runtime().Resume(PauseReason::Hidden);
  loop.Tick(600.0);
  EXPECT_NEAR(Time() - before, 1.0 / 60, 1e-6);
  loop.Tick(600.01);
  EXPECT_NEAR(Time() - before, 1.0 / 60 + 0.01, 1e-5);
  EXPECT_EQ(draws, 4);
}

}  // namespace
}  // namespace cc
