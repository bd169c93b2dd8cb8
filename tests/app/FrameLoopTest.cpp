// The one frame loop of every shell, on a headless run of the game.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "automation/Automation.h"
#include "base/Input.h"
#include "base/Log.h"
#include "runtime/Runtime.h"
#include "runtime/SceneRender.h"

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
  static void CountDraws(FrameLoop& loop, int& draws) {
    loop.build = [](RenderFrame&) {};
    loop.present = [&draws](const RenderFrame&) { ++draws; };
  }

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
  CountDraws(loop, draws);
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
  CountDraws(loop, draws);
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
  CountDraws(loop, draws);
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

// Paced, the loop steps every frame as before but draws only what changed: on the still board of a level
// (only the exit arrows breathe) twenty pictures a second; with a finger down every frame, from the
// very frame of the press.
TEST_F(FrameLoopTest, PacedDrawingFollowsWhatTheFrameNeeds) {
  options.seedGiven = true;
  options.seed = 7;
  options.sets = {"TutorialCompleted=1", "hints=0"};
  Start();
  FrameLoop loop(*app, {.fixedFrame = std::nullopt, .capToTargetRate = true, .paced = true});
  int draws = 0;
  loop.build = [&](RenderFrame& f) { BuildRenderFrame(app->world(), 1080, 2340, f); };
  loop.present = [&](const RenderFrame&) { ++draws; };
  double now = 0;
  auto tick = [&] { loop.Tick(now += 1.0 / 120); };
  for (int settle = 0; settle < 240 || !Automation::Evaluate("idle").value_or(false); ++settle) {
    ASSERT_LT(settle, 5000) << "the board did not come to rest";
    tick();
  }
  for (int i = 0; i < 240; ++i) tick();  // the opponent card and the hint timers settle too

  const int frames = app->world().time().frameCount, before = draws;
  for (int i = 0; i < 240; ++i) tick();
  EXPECT_EQ(app->world().time().frameCount, frames + 240) << "every frame is stepped";
  EXPECT_NEAR(draws - before, 40, 3) << "two seconds of breathing arrows at twenty pictures a second";

  const auto cell = Automation::CellScreenPoint(0);
  ASSERT_TRUE(cell);
  const int pressedAt = draws;
  Input::FeedDown(cell->x, cell->y);
  tick();
  EXPECT_EQ(draws, pressedAt + 1) << "the press is drawn in the very next frame";
  for (int i = 0; i < 11; ++i) tick();
  EXPECT_EQ(draws, pressedAt + 12) << "every frame while the finger is down";
  Input::FeedUp();
}

// A picture the same as the one on screen is never drawn again, even at the full rate; one changed is drawn
// at once, and after Invalidate (a resize) the next picture is drawn whatever it holds.
TEST_F(FrameLoopTest, AnUnchangedPictureIsNotDrawnAgain) {
  Start();
  FrameLoop loop(*app, {.fixedFrame = std::nullopt, .capToTargetRate = false, .paced = true});
  float shade = 0;
  int draws = 0;
  loop.build = [&](RenderFrame& f) {
    f.Clear();
    f.camera.clearColor = {shade, 0, 0, 1};
  };
  loop.present = [&](const RenderFrame&) { ++draws; };
  double now = 0;
  for (int i = 0; i < 120; ++i) loop.Tick(now += 1.0 / 120);
  EXPECT_EQ(draws, 1);
  shade = 0.5f;
  app->world().RequestFullRate();
  loop.Tick(now += 1.0 / 120);
  EXPECT_EQ(draws, 2);
  loop.Invalidate();
  loop.Tick(now += 1.0 / 120);
  EXPECT_EQ(draws, 3);
}

}  // namespace
}  // namespace cc
