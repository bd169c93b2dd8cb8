/*
 * Drives a TweenManager with hand-picked time steps and checks the values written, the callbacks
 * and listeners run, and the state of the handles. Every test makes its own manager, whose tweens
 * read and write local Prop values through the closures these hand out. Nothing moves until Update
 * is called, so elapsed time is the sum of the steps. Steps such as 0.25 are binary fractions with
 * exact sums, which lets many checks compare without a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Tween.h"

namespace cc {
namespace {

// A value the tweens drive, with the getter and setter a caller would pass.
template <class T>
struct Prop {
  T value{};
  // Counts setter calls, so a test can tell no write at all from a write of the same value.
  int writes = 0;
  // Both closures capture this, so a Prop must stay where it is while a tween uses it; a copy
  // would leave the tween on the old one.
  Getter<T> get() {
    return [this] { return value; };
  }
  Setter<T> set() {
    return [this](T v) {
      value = v;
      ++writes;
    };
  }
};

// Any type with IsAlive() can be a link; the engine's objects are the usual one.
struct Car : Object {
  void Remove() { MarkRemoved(); }
};

struct Material {
  bool alive = true;
  bool IsAlive() const { return alive; }
};

// Steps until the summed time reaches seconds, so the last step may overshoot. Play(m, 0.25f,
// 0.125f) makes two updates; a dt that rounds, like 1.0f / 3, can add one more.
void Play(TweenManager& m, float seconds, float dt) {
  for (float t = 0; t < seconds; t += dt) m.Update(dt);
}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The updates add up to 0.75 s, and the 0.25 s past the delay must count at once. x runs from the
// changed 4 to 10 and shows 5.5; a start read at creation would give 2.5.
TEST(Tween, ReadsItsStartWhenTheDelayEndsAndUsesTheExcessAtOnce) {
  TweenManager m;
  Prop<Vector2> p;
  m.To<Vector2>(p.get(), p.set(), {10, 20}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  m.Update(0.25f);
  EXPECT_EQ(p.writes, 0);
  p.value = {4, 0};  // changed after creation, before the tween starts
  m.Update(0.5f);    // 0.25 s past the delay
  EXPECT_FLOAT_EQ(p.value.x, 4 + 6 * 0.25f);
  EXPECT_FLOAT_EQ(p.value.y, 20 * 0.25f);
}

// The first update stops at 0.125 s, inside the delay. The second reaches 0.25 s, and that single
// write must land on 7 and complete the tween.
TEST(Tween, ZeroDurationWritesTheEndAtItsFirstUpdate) {
  TweenManager m;
  Prop<float> p{3};
  bool completed = false;
  m.To<float>(p.get(), p.set(), 7, 0).SetDelay(0.2f).OnComplete([&] { completed = true; });
  m.Update(0.125f);
  EXPECT_EQ(p.value, 3);
  m.Update(0.125f);
  EXPECT_EQ(p.value, 7);
  EXPECT_TRUE(completed);
}

TEST(Tween, DefaultEaseIsOutQuadAndTheEndIsExact) {
  TweenManager m;
  Prop<Color> p{{0.1f, 0.2f, 0.3f, 1}};
  const Color end{0.7f, 0.11f, 0.9f, 0.33f};
  Tween t = m.To<Color>(p.get(), p.set(), end, 1);
  m.Update(0.25f);
  // OutQuad is 1 - (1 - t)^2, so a quarter of the time gives 1 - 0.5625 = 0.4375 of the way.
  EXPECT_FLOAT_EQ(p.value.r, 0.1f + 0.6f * 0.4375f);
  m.Update(0.75f);
  // Compared exactly: start + (end - start) can miss end by a rounding error, so the last write
  // has to be the end value itself.
  EXPECT_EQ(p.value, end);
  EXPECT_FALSE(t.IsActive());
}

// One loop lasts 1 s and takes the value from 0 to 10. A loops of -1 never completes, and time is
// a multiple of 0.125 s so that Play lands on it exactly.
struct LoopCase {
  LoopType type;
  int loops;
  Ease ease;
  float time;  // played in steps of 0.125 s
  float expected;
  bool completes;
};

class Loops : public testing::TestWithParam<LoopCase> {};

TEST_P(Loops, ValueAtTime) {
  const LoopCase c = GetParam();
  TweenManager m;
  Prop<float> p;
  bool completed = false;
  m.To<float>(p.get(), p.set(), 10, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
    completed = true;
  });
  Play(m, c.time, 0.125f);
  EXPECT_NEAR(p.value, c.expected, 1e-4f);
  EXPECT_EQ(completed, c.completes);
}

// Whole seconds pick the loop, the rest the place in it: at 1.25 s Restart shows 2.5, while Yoyo
// runs backward and shows 7.5. After the last loop the value holds, so three Restart loops stay at
// 10 and two Yoyo loops end at 0. Endless Yoyo at 41.25 s is in loop 41, counted from 0, which is
// odd and so backward.
INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    testing::Values(LoopCase{LoopType::Restart, 3, Ease::Linear, 0.25f, 2.5f, false},
                    LoopCase{LoopType::Restart, 3, Ease::Linear, 1.25f, 2.5f, false},
                    LoopCase{LoopType::Restart, 3, Ease::Linear, 2.5f, 5, false},
                    LoopCase{LoopType::Restart, 3, Ease::Linear, 3, 10, true},
                    LoopCase{LoopType::Restart, 3, Ease::Linear, 5, 10, true},
                    LoopCase{LoopType::Yoyo, 3, Ease::Linear, 1.25f, 7.5f, false},
                    LoopCase{LoopType::Yoyo, 3, Ease::Linear, 2.25f, 2.5f, false},
                    LoopCase{LoopType::Yoyo, 3, Ease::Linear, 3, 10, true},
                    LoopCase{LoopType::Yoyo, 2, Ease::Linear, 1.5f, 5, false},
                    LoopCase{LoopType::Yoyo, 2, Ease::Linear, 2, 0, true},
                    // Backward loops mirror the curve in time: 0.25 s into the way back shows the forward
                    // value at 0.75 s (OutQuad 0.9375), not 1 - OutQuad(0.25).
                    LoopCase{LoopType::Yoyo, 2, Ease::OutQuad, 1.25f, 9.375f, false},
                    LoopCase{LoopType::Yoyo, -1, Ease::Linear, 41.25f, 7.5f, false},
                    LoopCase{LoopType::Yoyo, -1, Ease::OutQuad, 40.25f, 4.375f, false},
                    LoopCase{LoopType::Restart, -1, Ease::Linear, 37.5f, 5, false}));

TEST(Tween, EndlessLoopsNeverFinish) {
  TweenManager m;
  Prop<float> p;
  int finished = 0;
  Tween t = m.To<float>(p.get(), p.set(), 1, 0.25f).SetLoops(-1, LoopType::Yoyo);
  t.AddFinishListener([&](bool) { ++finished; });
  // A step of a third of a second is longer than the 0.25 s loop, so every update crosses at least
  // one loop end, and none of them may count as the finish.
  Play(m, 100, 1.0f / 3);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(finished, 0);
}

TEST(Tween, EulerAnglesAreInterpolatedLiterally) {
  TweenManager m;
  Prop<Vector3> euler;
  m.To<Vector3>(euler.get(), euler.set(), {0, 0, 360}, 1).SetEase(Ease::Linear).SetLoops(-1);
  m.Update(0.5f);
  EXPECT_FLOAT_EQ(euler.value.z, 180);  // the shortest way from 0 to 360 would not move at all
  m.Update(0.75f);
  EXPECT_FLOAT_EQ(euler.value.z, 90);  // restarted from 0
}

TEST(Tween, AxisTweenWritesOnlyItsAxis) {
  TweenManager m;
  Prop<Vector3> pos{{1, 2, 3}};
  // Axis 2 is z, running from 3 to 9. The setter takes a whole vector, so the tween has to read
  // the current one before it writes, or x would go back to 1.
  m.ToAxis(pos.get(), pos.set(), 2, 9, 1).SetEase(Ease::Linear);
  m.Update(0.25f);
  pos.value.x = 5;  // another writer moves x meanwhile
  m.Update(0.25f);
  EXPECT_EQ(pos.value, Vector3(5, 2, 6));
}

TEST(Tween, TweensStartingInTheSameUpdateReadEachOthersWrites) {
  // A collapse and a regrow started together: the second reads the value the first has just written.
  TweenManager m;
  Prop<float> scale{1};
  m.To<float>(scale.get(), scale.set(), 0, 0.01f);
  float startOfSecond = -1;
  m.To<float>(
      [&] {
        startOfSecond = scale.value;
        return scale.value;
      },
      scale.set(), 1, 0.25f);
  // 0.02 s is past the 0.01 s collapse, which writes its end 0 first. The regrow was created
  // later, so it advances after it in this pass and must not see the old 1.
  m.Update(0.02f);
  EXPECT_EQ(startOfSecond, 0);
}

// ---- Sequences

TEST(Sequence, StepsReadTheirStartWhenReached) {
  TweenManager m;
  Prop<float> a, b;
  Sequence s = m.CreateSequence()
                   .Append(m.To<float>(a.get(), a.set(), 10, 1).SetEase(Ease::Linear))
                   .Append(m.To<float>(a.get(), a.set(), 0, 1).SetEase(Ease::Linear))
                   .Join(m.To<float>(b.get(), b.set(), 5, 1).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  m.Update(0.5f);
  EXPECT_FLOAT_EQ(a.value, 5);
  EXPECT_EQ(b.writes, 0);  // the joined step has not been reached
  b.value = 2;
  // This jump passes the end of the first step at 1 s. That step must still write its 10 before
  // the second reads its start; from the earlier 5, a would show 2.5.
  m.Update(1);  // 1.5 s: the second step starts from 10, the joined one from 2
  EXPECT_FLOAT_EQ(a.value, 5);
  EXPECT_FLOAT_EQ(b.value, 3.5f);
  m.Update(0.5f);
  EXPECT_EQ(a.value, 0);
  EXPECT_EQ(b.value, 5);
  EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, IntervalsInsertsAndOwnEase) {
  TweenManager m;
  Prop<float> a, b, c;
  // Timeline: a runs from 0 to 1 s, the gap lasts until 1.5, b runs until 2.5. The inserted c runs
  // from 0.25 to 0.75 beside them and adds no length.
  Sequence s = m.CreateSequence()
                   .Append(m.To<float>(a.get(), a.set(), 1, 1).SetEase(Ease::Linear))
                   .AppendInterval(0.5f)
                   .Append(m.To<float>(b.get(), b.set(), 1, 1).SetEase(Ease::Linear))
                   .Insert(0.25f, m.To<float>(c.get(), c.set(), 1, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  m.Update(0.5f);
  EXPECT_FLOAT_EQ(c.value, 0.5f);
  m.Update(1.25f);  // 1.75 s: b started at 1.5
  EXPECT_FLOAT_EQ(b.value, 0.25f);

  // The sequence's own ease shapes the timeline: OutQuad at half time is three quarters through.
  TweenManager m2;
  Prop<float> d;
  m2.CreateSequence()
      .Append(m2.To<float>(d.get(), d.set(), 8, 1).SetEase(Ease::Linear))
      .SetEase(Ease::OutQuad);
  m2.Update(0.5f);
  EXPECT_FLOAT_EQ(d.value, 6);
}

TEST(Sequence, YoyoPlaysTheWholeTimelineBackwards) {
  // A colour pulse: to the tint, back to rest, endless ping-pong, default ease on each step.
  TweenManager m;
  const Color rest{0.2f, 0.2f, 0.2f, 1}, tint{1, 0.6f, 0.2f, 1};
  Prop<Color> c{rest};
  m.CreateSequence()
      .Append(m.To<Color>(c.get(), c.set(), tint, 0.25f))
      .Append(m.To<Color>(c.get(), c.set(), rest, 0.25f))
      .SetLoops(-1, LoopType::Yoyo);
  const float q = 0.75f;  // OutQuad at half of a step
  struct Sample {
    float time;
    float red;
  };
  // The way back needs the starts the steps read going forward. Were step two to read its start
  // again when entered from its end, it would find rest, and red would stay at 0.2 instead of
  // 0.65.
  const Sample samples[] = {
      {0.125f, 0.2f + 0.8f * q},      // forward, first step
      {0.375f, 1 - 0.8f * q},         // forward, second step, started from the tint
      {0.6875f, 1 - 0.8f * 0.4375f},  // backward: timeline at 0.3125, OutQuad(0.25) into step two
      {0.875f, 0.2f + 0.8f * q},      // backward: timeline at 0.125
      {1.0f, 0.2f},                   // back at the start
      {1.125f, 0.2f + 0.8f * q},      // forward again
  };
  float now = 0;
  for (const Sample& s : samples) {
    m.Update(s.time - now);
    now = s.time;
    EXPECT_NEAR(c.value.r, s.red, 1e-5f) << "t = " << s.time;
  }
}

// After Append the step's handle still counts as active, and killing it takes the whole sequence
// along. The kill comes before the first update, so nothing is written.
TEST(Sequence, KillingAStepHandleStopsTheSequence) {
  TweenManager m;
  Prop<float> a;
  Tween step = m.To<float>(a.get(), a.set(), 1, 1);
  Sequence s = m.CreateSequence().Append(step);
  EXPECT_TRUE(step.IsActive());
  step.Kill();
  EXPECT_FALSE(s.IsActive());
  m.Update(0.5f);
  EXPECT_EQ(a.writes, 0);
}

// ---- Punch

struct PunchSample {
  float time;
  float factor;  // value = s0 + factor * punch
};

TEST(Punch, TwoSegmentsForTheGoalCounterPunch) {
  // 10 vibrations over 0.25 s: (int)2.5 = 2 segments, 0.0833 s out and 0.1667 s back.
  const Vector3 s0{1.3f, 1.3f, 1.3f}, punch{0.2f, 0.2f, 0.2f};
  // Halfway out gives OutQuad(0.5) = 0.75, and halfway back 1 - 0.75 = 0.25. Each sample is
  // reached in one update of a fresh manager, so a single step must find its place across
  // segments.
  const PunchSample samples[] = {
      {0.25f / 6, 0.75f}, {0.25f / 3, 1}, {0.25f / 3 + 0.25f / 3, 0.25f}, {0.2499f, 0}};
  for (const PunchSample& s : samples) {
    TweenManager m;
    Prop<Vector3> scale{s0};
    m.Punch(scale.get(), scale.set(), punch, 0.25f, 10, 1);
    m.Update(s.time);
    ExpectNear(scale.value, s0 + punch * s.factor);
  }
  TweenManager m;
  Prop<Vector3> scale{s0};
  bool completed = false;
  m.Punch(scale.get(), scale.set(), punch, 0.25f, 10, 1).OnComplete([&] { completed = true; });
  Play(m, 0.25f, 1.0f / 120);
  EXPECT_TRUE(completed);
  EXPECT_EQ(scale.value, s0);
}

TEST(Punch, SegmentsGrowLongerAndStrengthDecays) {
  // 10 * 0.7f is 7 in single precision (6.999... in double): 7 segments of 0.025 * (i + 1) s, ending at
  // 0.025, 0.075, 0.15, 0.25, 0.375, 0.525, 0.7. |punch| = 1, so strength drops by 1/7 per segment; with
  // elasticity 0.5 the odd segments reach half the strength.
  const Vector3 s0{2, 1, 3}, punch{0, 0.6f, 0.8f};
  // Segment 1 ends at -0.5 * 6/7 = -3/7, segment 2 at 5/7, segment 3 at -0.5 * 4/7 = -2/7. The
  // last segment aims at 0, not at the 1/7 the decay would leave.
  const PunchSample samples[] = {
      {0.025f, 1},         {0.075f, -3.0f / 7}, {0.15f, 5.0f / 7},   {0.25f, -2.0f / 7}, {0.375f, 3.0f / 7},
      {0.525f, -1.0f / 7}, {0.6999f, 0},        {0.1125f, 3.0f / 7},  // halfway through segment 2: -3/7 +
                                                                      // (5/7 + 3/7) * OutQuad(0.5)
  };
  for (const PunchSample& s : samples) {
    TweenManager m;
    Prop<Vector3> scale{s0};
    m.Punch(scale.get(), scale.set(), punch, 0.7f, 10, 0.5f);
    m.Update(s.time);
    SCOPED_TRACE(s.time);
    ExpectNear(scale.value, s0 + punch * s.factor, 2e-5f);
  }
  TweenManager m;
  Prop<Vector3> scale{s0};
  Tween t = m.Punch(scale.get(), scale.set(), punch, 0.7f, 10, 0.5f);
  Play(m, 0.7f, 1.0f / 60);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(scale.value, s0);
}

TEST(Punch, ElasticityAboveOneIsClamped) {
  TweenManager m;
  Prop<Vector3> scale;
  m.Punch(scale.get(), scale.set(), {0, 0.6f, 0.8f}, 0.7f, 10, 3);
  m.Update(0.075f);  // end of segment 1: strength 6/7, not 3 * 6/7
  ExpectNear(scale.value, Vector3{0, 0.6f, 0.8f} * (-6.0f / 7), 2e-5f);
}

// ---- Kills, callbacks, listeners

TEST(Kill, LeavesTheValueAndAnnouncesOnceAtTheEndOfTheNextPass) {
  TweenManager m;
  Prop<float> p;
  bool completed = false;
  std::vector<bool> finishes;
  Tween t = m.To<float>(p.get(), p.set(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  // The flag is true for a tween that completed and false for one that was stopped; OnComplete
  // runs for the first kind only.
  t.AddFinishListener([&](bool c) { finishes.push_back(c); });
  m.Update(0.5f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(finishes.empty());  // announced by the next pass, not by the kill
  const int writes = p.writes;
  m.Update(0.25f);
  EXPECT_EQ(p.writes, writes);
  EXPECT_FLOAT_EQ(p.value, 5);
  EXPECT_EQ(finishes, std::vector<bool>{false});
  Play(m, 2, 0.25f);
  EXPECT_EQ(finishes.size(), 1u);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.AddFinishListener([](bool) {}));
}

TEST(Kill, ByTargetAndAll) {
  TweenManager m;
  int keyA = 0, keyB = 0;
  Prop<float> a1, a2, b;
  // The targets here are just addresses that tell two groups apart. a2 is still waiting in its 2 s
  // delay when its group is killed, and it counts too.
  m.To<float>(a1.get(), a1.set(), 1, 1).SetTarget(&keyA);
  m.To<float>(a2.get(), a2.set(), 1, 1).SetTarget(&keyA).SetDelay(2);
  Tween tb = m.To<float>(b.get(), b.set(), 1, 1).SetTarget(&keyB);
  EXPECT_EQ(tb.target(), &keyB);
  m.Update(0.25f);
  EXPECT_EQ(m.KillTarget(&keyA), 2);
  const float a1Value = a1.value;
  m.Update(0.25f);
  EXPECT_EQ(a1.value, a1Value);
  EXPECT_GT(b.value, 0.4f);
  EXPECT_EQ(m.ActiveCount(), 1);
  EXPECT_EQ(m.KillAll(), 1);
  const float bValue = b.value;
  m.Update(0.25f);
  EXPECT_EQ(b.value, bValue);
  EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(Callbacks, RunAfterEveryWriteOfThePassThenListeners) {
  TweenManager m;
  Prop<float> a, b, c;
  std::vector<std::string> log;
  // Created first yet announced last: c ends only when A's callback kills it, after a and b have
  // already reached their ends in the same pass.
  Tween tc = m.To<float>(c.get(), c.set(), 1, 5);
  Tween ta = m.To<float>(a.get(), a.set(), 1, 0.5f).OnComplete([&] {
    // The cast cuts off fractions, so this logs 1 only if b has already written its exact end,
    // though B's callback comes after A's.
    log.push_back("A complete, b=" + std::to_string(static_cast<int>(b.value)));
    tc.Kill();  // a kill from a callback is announced in the same pass
  });
  Tween tb = m.To<float>(b.get(), b.set(), 1, 0.25f).OnComplete([&] { log.push_back("B complete"); });
  ta.AddFinishListener(
      [&](bool done) { log.push_back(std::string("A finish ") + (done ? "true" : "false")); });
  tb.AddFinishListener(
      [&](bool done) { log.push_back(std::string("B finish ") + (done ? "true" : "false")); });
  tc.AddFinishListener(
      [&](bool done) { log.push_back(std::string("C finish ") + (done ? "true" : "false")); });
  m.Update(0.5f);
  const std::vector<std::string> expected = {"A complete, b=1", "B complete", "A finish true",
                                             "B finish true", "C finish false"};
  EXPECT_EQ(log, expected);
}

TEST(Callbacks, TweenCreatedDuringAPassFirstAdvancesInTheNext) {
  TweenManager m;
  Prop<float> a, next, fromSetter;
  Tween created;
  m.To<float>(a.get(), a.set(), 1, 0.25f).OnComplete([&] {
    created = m.To<float>(next.get(), next.set(), 10, 1).SetEase(Ease::Linear);
  });
  // A setter that starts another tween the first time it runs (the pass is still advancing then).
  Prop<float> driver;
  m.To<float>(
      driver.get(),
      [&](float v) {
        // The inner tween has duration 0, so it would write at once if this pass still advanced
        // it. The counter keeps later runs from starting more.
        if (driver.writes++ == 0) m.To<float>(fromSetter.get(), fromSetter.set(), 10, 0);
        driver.value = v;
      },
      1, 1);
  m.Update(0.25f);
  EXPECT_TRUE(created.IsActive());
  EXPECT_EQ(next.writes, 0);
  EXPECT_EQ(fromSetter.writes, 0);
  m.Update(0.25f);
  EXPECT_FLOAT_EQ(next.value, 2.5f);
  EXPECT_EQ(fromSetter.value, 10);
}

TEST(Callbacks, ListenerAddedAfterTheEndIsRefused) {
  TweenManager m;
  Prop<float> a;
  Tween t = m.To<float>(a.get(), a.set(), 1, 0.25f);
  // Starts true so that a listener that never ran fails the test as well.
  bool late = true;
  t.AddFinishListener([&](bool) { late = t.AddFinishListener([](bool) {}); });
  m.Update(0.25f);
  EXPECT_FALSE(late);
}

TEST(Handles, StaleHandlesStayInactiveWhenTheirSlotIsReused) {
  TweenManager m;
  Prop<float> a, b;
  Tween old = m.To<float>(a.get(), a.set(), 1, 0.25f);
  m.Update(0.25f);
  // If fresh takes over the slot that old has left, the slot alone cannot tell the handles apart;
  // calls on old must still not reach fresh.
  Tween fresh = m.To<float>(b.get(), b.set(), 1, 1);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  old.SetEase(Ease::Linear).SetLoops(-1).Kill();  // harmless on a stale handle
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(Tween().IsActive());
}

TEST(Link, ATweenWhoseObjectIsGoneEndsQuietly) {
  TweenManager m;
  Car car;
  Material other;
  Prop<float> a, b;
  bool completed = false;
  std::vector<bool> finishes;
  Tween t = m.To<float>(a.get(), a.set(), 1, 1).SetLink(&car).OnComplete([&] { completed = true; });
  t.AddFinishListener([&](bool c) { finishes.push_back(c); });
  Sequence s = m.CreateSequence().Append(m.To<float>(b.get(), b.set(), 1, 1).SetLink(&other));
  m.Update(0.25f);
  car.Remove();
  other.alive = false;
  const float aValue = a.value, bValue = b.value;
  // A vanished object ends its tween like a kill, before another write, with false and no
  // OnComplete. One dead link in a step ends the whole sequence.
  m.Update(0.25f);
  EXPECT_EQ(a.value, aValue);
  EXPECT_EQ(b.value, bValue);
  EXPECT_FALSE(completed);
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_FALSE(s.IsActive());
}

TEST(Link, KillDeadStopsOnlyTweensOfGoneObjectsAtOnce) {
  TweenManager m;
  Material gone, kept;
  Prop<float> a, b, c;
  std::vector<bool> finishes;
  Tween ta = m.To<float>(a.get(), a.set(), 1, 1).SetLink(&gone);
  ta.AddFinishListener([&](bool done) { finishes.push_back(done); });
  Sequence s = m.CreateSequence().Append(m.To<float>(b.get(), b.set(), 1, 1).SetLink(&gone));
  Tween tc = m.To<float>(c.get(), c.set(), 1, 1).SetLink(&kept);
  m.Update(0.25f);
  gone.alive = false;
  // The sequence counts as one. Both are inactive right away, but the listener is told only by the
  // next Update.
  EXPECT_EQ(m.KillDead(), 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_TRUE(tc.IsActive());
  // None of these tweens was given a target, and null must not match them.
  EXPECT_EQ(m.KillTarget(nullptr), 0);
  EXPECT_TRUE(tc.IsActive());
  m.Update(0.25f);
  EXPECT_EQ(finishes, std::vector<bool>{false});
}

}  // namespace
}  // namespace cc
