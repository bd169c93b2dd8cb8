// Pointer sampling: pressed and released each hold for exactly one frame, held in between.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "automation/PointerGlide.h"
#include "base/Input.h"
#include "support/WorldFixture.h"

namespace cc::test {
namespace {

// What reaches Input before one frame. DownUp and DoubleTap feed several events with no frame
// between them, and SecondDown is a press elsewhere while the first is still held.
enum Event { None, Down, Up, DownUp, DoubleTap, SecondDown, Move };
struct InputCase {
  const char* name;
  std::vector<Event> events;      // fed before each frame
  std::vector<std::string> seen;  // per frame: D (pressed this frame), H (held), U (released this frame)
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class PointerFrames : public WorldTest, public ::testing::WithParamInterface<InputCase> {};

// Each event is fed before Step, which runs the sampling hook and then the probe's update. A press
// must therefore show up in the frame right after it was fed, and the probe writes one string per
// frame.
TEST_P(PointerFrames, ReportEachEdgeForOneFrame) {
  const InputCase& c = GetParam();
  world.sampleInput = [] { Input::Sample(); };
  std::vector<std::string> seen;
  // The callback holds seen by reference, so that vector has to stay alive for as long as the
  // world is stepped.
  world.CreateObject("Reader")->AddComponent<Probe>()->onUpdate = [&](Probe&) {
    std::string s;
    s += Input::GetMouseButtonDown(0) ? 'D' : '-';
    s += Input::GetMouseButton(0) ? 'H' : '-';
    s += Input::GetMouseButtonUp(0) ? 'U' : '-';
    seen.push_back(s);
  };
  for (Event e : c.events) {
    switch (e) {
      case Down:
        Input::FeedDown(10, 20);
        break;
      case Up:
        Input::FeedUp();
        break;
      case DownUp:
        Input::FeedDown(10, 20);
        Input::FeedUp();
        break;
      case DoubleTap:
        for (int k = 0; k < 2; ++k) {
          Input::FeedDown(10, 20);
          Input::FeedUp();
        }
        break;
      case SecondDown:
        Input::FeedDown(500, 500);
        break;
      case Move:
        Input::FeedMove(30, 40);
        break;
      case None:
        break;
    }
    world.Step(kDt);
  }
  // Comparing whole vectors also checks that the probe ran exactly once per event.
  EXPECT_EQ(seen, c.seen);
}

// In the expected strings D and U never share a frame. A tap inside one frame gives its press
// first and its release in the next, and later taps wait their turn: two taps fed before the first
// frame take four frames to play out, DH-, --U, DH-, --U.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerFrames,
    ::testing::Values(
        InputCase{"PressHoldRelease", {Down, None, Move, Up, None}, {"DH-", "-H-", "-H-", "--U", "---"}},
        InputCase{"TapWithinOneFrame", {DownUp, None, None}, {"DH-", "--U", "---"}},
        InputCase{"ASecondFingerIsIgnored", {Down, SecondDown, Up, None}, {"DH-", "-H-", "--U", "---"}},
        InputCase{"ReleaseWithoutPress", {Up, None}, {"---", "---"}},
        InputCase{"TwoTaps", {Down, Up, Down, Up}, {"DH-", "--U", "DH-", "--U"}},
        InputCase{"TapsOnConsecutiveFramesKeepEachRelease",
                  {DownUp, DownUp, None, None, None},
                  {"DH-", "--U", "DH-", "--U", "---"}},
        InputCase{"TwoTapsWithinOneFrame", {DoubleTap, None, None, None}, {"DH-", "--U", "DH-", "--U"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Raw positions count y from the top and change as soon as they are fed. The game's position
// counts y from the bottom and changes only when sampled: 2340 - 200 = 2140, and after the move
// 2340 - 400 = 1940.
TEST_F(WorldTest, PointerPositionIsSampledOncePerFrameFromTheBottomLeft) {
  Screen::SetSize(1080, 2340);
  world.sampleInput = [] { Input::Sample(); };
  Input::FeedDown(100, 200);
  world.Step(kDt);
  Input::FeedMove(300, 400);  // not seen by the game before the next sample
  EXPECT_EQ(Input::rawPosition(), Vector2(300, 400));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 2140, 0));
  Input::FeedDown(900, 900);  // second finger: ignored
  world.Step(kDt);
  EXPECT_EQ(Input::rawPosition(), Vector2(300, 400));
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 1940, 0));
}

// What a shell passes on: a press lands where it is, a release first moves the pointer to where it lifted.
TEST_F(WorldTest, PointerEventsPressMoveAndReleaseWhereTheyHappen) {
  Screen::SetSize(1080, 2340);
  world.sampleInput = [] { Input::Sample(); };
  Input::Feed({PointerAction::Press, {100, 200}});
  world.Step(kDt);
  // The edge can still be read after Step returns, until the next sample replaces it.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 2140, 0));
  Input::Feed({PointerAction::Move, {150, 250}});
  world.Step(kDt);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(150, 2090, 0));
  // No Move is fed before this, so the new position can only come from the release itself.
  Input::Feed({PointerAction::Release, {300, 400}});
  world.Step(kDt);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 1940, 0));
}

// Whatever a shell, script or page reports, the game and a recording see a point on the screen; a
// coordinate that is not a number keeps the last one.
TEST_F(WorldTest, RawPointsOffTheScreenOrNotFiniteLandOnTheScreen) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x, y;
    Vector2 seen;
  } const cases[] = {
      {500, 600, {500, 600}},  {-5, 2400, {0, 2340}},         {1e30f, -1e30f, {1080, 0}},
      {inf, -inf, {100, 200}}, {nan, 700, {100, 700}},        {nan, nan, {100, 200}},
      {-0.0f, 0, {0, 0}},      {1080.5f, 2339, {1080, 2339}},
  };
  Screen::SetSize(1080, 2340);
  std::vector<Vector2> observed;
  Input::SetFeedObserver([&](char, float x, float y) { observed.push_back({x, y}); });
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    Input::Reset();
    Input::FeedMove(100, 200);
    observed.clear();
    Input::FeedDown(c.x, c.y);
    EXPECT_EQ(Input::rawPosition(), c.seen);
    Input::FeedMove(c.x, c.y);
    EXPECT_EQ(Input::rawPosition(), c.seen);
    ASSERT_EQ(observed.size(), 2u);
    EXPECT_EQ(observed[0], c.seen);
  }
  Input::SetFeedObserver(nullptr);
}

// A glide towards any point ends within a bounded number of frames.
TEST(PointerGlideTest, AGlideHasABoundedNumberOfFrames) {
  Screen::SetSize(1080, 2340);
  EXPECT_EQ(PointerGlide::GlideFrames({0, 0}, {0, 0}), PointerGlide::kMinFrames);
  EXPECT_EQ(PointerGlide::GlideFrames({0, 0}, {0, 234}), 10);
  for (Vector2 far : {Vector2(1e30f, 1e30f), Vector2(std::numeric_limits<float>::infinity(), 0),
                      Vector2(std::numeric_limits<float>::quiet_NaN(), 0)})
    EXPECT_EQ(PointerGlide::GlideFrames({0, 0}, far), PointerGlide::kMaxFrames);
}

}  // namespace
}  // namespace cc::test
