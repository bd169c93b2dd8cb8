// When routines, timed calls and tasks resume, measured in frames and phases at a fixed frame time.
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace cc::test {
namespace {

// Drives a world frame by frame and checks in which frame and phase suspended work goes on.
// Routines and timed calls are started through a Probe component, while tasks stand on their own
// and are let go with Forget. Small coroutine helpers wait once and then run a callback, which
// often records a Moment, the pair of frame count and phase. A table of cases covers the timing of
// requests; the tests after it cover the order of phases, capped time, stopping, cancelling,
// chained completion and scene loads.
void Mark(Moment* at) { *at = Moment{World::Get().time().frameCount, World::Get().phase()}; }

// Both parameters are taken by value, so the coroutine's own frame keeps them across the
// suspension. A reference to a caller's temporary would dangle by the time the callback runs.
template <class Wait>
Routine WaitThenRun(Wait wait, std::function<void()> then) {
  co_await wait;
  then();
}
Routine WaitFrames(int n) {
  for (int i = 0; i < n; ++i) co_await WaitForFrame{};
}
template <class Awaitable>
Task AwaitThenRun(Awaitable a, std::function<void()> then) {
  co_await a;
  then();
}

// ---------------------------------------------------------------------------------------------------------
// Resumption timing: a request made at a known point of frame 10 (or, for Idle, between frames 9 and 10)
// and the frame (relative to the request's frame) and phase where it resumes.

enum class Ask { Idle, Start, Fixed, Tasks, Update, Routines, Late, EndOfFrame };
using Request = std::function<void(Probe& owner, std::function<void()> resumed)>;

// framesLater counts from the frame in which the request was really made, not from frame 10, so
// requests made between frames or on a fixed step need no special numbers. dt is the frame time of
// the whole run, including the frames before the request.
struct TimingCase {
  const char* name;
  Ask ask;
  Request request;
  int framesLater;
  FramePhase phase;
  float dt = kDt;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

template <class Wait>
Request RoutineWaiting(Wait w) {
  return [w](Probe& p, std::function<void()> done) { p.StartCoroutine(WaitThenRun(w, std::move(done))); };
}
// The inner routine starts first because the outer one waits on its handle. With n = 3 asked in
// frame 10, the inner one resumes in frames 11, 12 and 13, ends there, and its waiter goes on in
// that same routine phase.
Request WaitForRoutineOfFrames(int n) {
  return [n](Probe& p, std::function<void()> done) {
    RoutineHandle inner = p.StartCoroutine(WaitFrames(n));
    p.StartCoroutine(WaitThenRun(inner, std::move(done)));
  };
}
Request InvokeAfter(float delay) {
  return [delay](Probe& p, std::function<void()> done) { p.Invoke(std::move(done), delay); };
}
// The awaitable is made while the table is built and copied for the request much later, so a delay
// has to count from the co_await and not from the call that made the awaitable.
template <class Awaitable>
Request TaskAwaiting(Awaitable a) {
  return [a](Probe&, std::function<void()> done) { AwaitThenRun(a, std::move(done)).Forget(); };
}

class Timing : public WorldTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(Timing, ResumesInTheExpectedFrameAndPhase) {
  const TimingCase& c = GetParam();
  int askFrame = -1;
  Moment resumed;
  int resumptions = 0;
  auto ask = [&](Probe& p) {
    // The fixed hook below comes here on each step from frame 10 on. Without this guard it would
    // ask again, overwrite the recorded moment and raise the count of resumptions.
    if (askFrame >= 0) return;
    askFrame = world.time().frameCount;
    c.request(p, [&] {
      Mark(&resumed);
      ++resumptions;
    });
  };
  Probe* host = world.CreateObject("Host")->AddComponent<Probe>();
  host->onUpdate = [&](Probe& p) {
    if (c.ask == Ask::Update && world.time().frameCount == 10) ask(p);
  };
  host->onLate = [&](Probe& p) {
    if (c.ask == Ask::Late && world.time().frameCount == 10) ask(p);
  };
  // A frame can pass without a fixed step, so the first step in frame 10 or later makes the
  // request, where the other hooks wait for exactly frame 10.
  host->onFixed = [&](Probe& p) {
    if (c.ask == Ask::Fixed && world.time().frameCount >= 10) ask(p);
  };
  // Between frames the count still reads 9, so an Idle request has askFrame 9 and a wait of one
  // frame ends in frame 10. The other requests are set up here and made once the frames run on.
  RunTo(9, c.dt);
  switch (c.ask) {
    case Ask::Idle:
      ask(*host);
      break;
    case Ask::Start:
      // The hook can be set after the component is added because its start runs in the next frame,
      // which is frame 10.
      world.CreateObject("Late starter")->AddComponent<Probe>()->onStart = ask;
      break;
    case Ask::Tasks:
      AwaitThenRun(NextFrame(), [&] { ask(*host); }).Forget();
      break;
    case Ask::Routines:
      host->StartCoroutine(WaitThenRun(WaitForFrame{}, [&] { ask(*host); }));
      break;
    case Ask::EndOfFrame:
      // The first wait brings the routine into the routine phase of frame 10, and the second
      // carries it to the end of that same frame, where the request is made.
      host->StartCoroutine(WaitThenRun(WaitForFrame{}, [&] {
        host->StartCoroutine(WaitThenRun(WaitForEndOfFrame{}, [&] { ask(*host); }));
      }));
      break;
    default:
      break;
  }
  // The longest cases resume 60 frames after the request, by frame 70, so the frames left over
  // would reveal a second resumption.
  RunTo(100, c.dt);
  // askFrame stays -1 if the request was not made, and then the checks below would mean nothing,
  // so the test stops here.
  ASSERT_GE(askFrame, 9);
  if (c.ask != Ask::Idle && c.ask != Ask::Fixed) {
    EXPECT_EQ(askFrame, 10);
  }
  EXPECT_EQ(resumptions, 1);
  EXPECT_EQ(resumed, (Moment{askFrame + c.framesLater, c.phase}));
}

constexpr auto R = FramePhase::Routines;
constexpr auto T = FramePhase::Tasks;
constexpr auto E = FramePhase::EndOfFrame;

// A delay ends in the first frame where the summed frame time reaches it: 0.0125 s is 1.5 frames
// of 1/120 s, so 2; 50 ms is exactly 6; at 0.02 s per frame 0.05 s is 2.5 frames, so 3. Zero waits
// depend on the phase of the request. An Invoke from Update still meets the routine phase of its
// frame, but from Late it has missed it. Likewise Yield from Start or a fixed step runs in the
// same frame's task phase, while from Update it runs in the next one.
const TimingCase kTimings[] = {
    {"WaitForFrameFromUpdate", Ask::Update, RoutineWaiting(WaitForFrame{}), 1, R},
    {"WaitForFrameFromARoutine", Ask::Routines, RoutineWaiting(WaitForFrame{}), 1, R},
    {"WaitForFrameFromEndOfFrame", Ask::EndOfFrame, RoutineWaiting(WaitForFrame{}), 1, R},
    {"WaitForFrameBetweenFrames", Ask::Idle, RoutineWaiting(WaitForFrame{}), 1, R},
    {"HalfASecondFromUpdate", Ask::Update, RoutineWaiting(WaitForSeconds{0.5f}), 60, R},
    {"HalfASecondFromLate", Ask::Late, RoutineWaiting(WaitForSeconds{0.5f}), 60, R},
    {"HalfASecondFromARoutine", Ask::Routines, RoutineWaiting(WaitForSeconds{0.5f}), 60, R},
    {"ZeroSecondsNeverInTheFrameOfTheWait", Ask::Update, RoutineWaiting(WaitForSeconds{0}), 1, R},
    {"ZeroSecondsFromARoutine", Ask::Routines, RoutineWaiting(WaitForSeconds{0}), 1, R},
    {"OneAndAHalfFramesOfSeconds", Ask::Update, RoutineWaiting(WaitForSeconds{0.0125f}), 2, R},
    {"SecondsAtACoarseFrameTime", Ask::Update, RoutineWaiting(WaitForSeconds{0.05f}), 3, R, 0.02f},
    // 0.02 is a little less than 0.02 in single precision; whole numbers of frames must still count.
    {"SecondsOnTheFrameGrid", Ask::Update, RoutineWaiting(WaitForSeconds{0.5f}), 25, R, 0.02f},
    {"TenthsOnTheFrameGrid", Ask::Update, RoutineWaiting(WaitForSeconds{0.3f}), 15, R, 0.02f},
    {"EndOfFrameFromUpdate", Ask::Update, RoutineWaiting(WaitForEndOfFrame{}), 0, E},
    {"EndOfFrameFromLate", Ask::Late, RoutineWaiting(WaitForEndOfFrame{}), 0, E},
    {"EndOfFrameFromEndOfFrame", Ask::EndOfFrame, RoutineWaiting(WaitForEndOfFrame{}), 1, E},
    {"AnotherRoutineThatWaitsThreeFrames", Ask::Update, WaitForRoutineOfFrames(3), 3, R},
    {"InvokeAfterHalfASecond", Ask::Update, InvokeAfter(0.5f), 60, R},
    {"InvokeBetweenFrames", Ask::Idle, InvokeAfter(0.5f), 60, R},
    {"InvokeOnTheFrameGrid", Ask::Update, InvokeAfter(0.3f), 15, R, 0.02f},
    {"InvokeWithoutDelayFromUpdate", Ask::Update, InvokeAfter(0), 0, R},
    {"InvokeWithoutDelayFromLate", Ask::Late, InvokeAfter(0), 1, R},
    {"DelayFromUpdate", Ask::Update, TaskAwaiting(Delay(50)), 6, T},
    {"DelayFromStart", Ask::Start, TaskAwaiting(Delay(50)), 6, T},
    {"DelayFromTheTaskPhase", Ask::Tasks, TaskAwaiting(Delay(50)), 6, T},
    {"DelayFromEndOfFrame", Ask::EndOfFrame, TaskAwaiting(Delay(50)), 6, T},
    {"DelayBetweenFrames", Ask::Idle, TaskAwaiting(Delay(50)), 6, T},
    {"DelayOfZero", Ask::Update, TaskAwaiting(Delay(0)), 1, T},
    {"DelayOfAFrameAndABit", Ask::Update, TaskAwaiting(Delay(10)), 2, T},
    {"DelayAtACoarseFrameTime", Ask::Update, TaskAwaiting(Delay(50)), 3, T, 0.02f},
    {"DelayOnTheFrameGrid", Ask::Update, TaskAwaiting(Delay(60)), 3, T, 0.02f},
    {"NextFrameFromUpdate", Ask::Update, TaskAwaiting(NextFrame()), 1, T},
    {"NextFrameFromStart", Ask::Start, TaskAwaiting(NextFrame()), 1, T},
    {"NextFrameFromAFixedStep", Ask::Fixed, TaskAwaiting(NextFrame()), 1, T},
    {"NextFrameBetweenFrames", Ask::Idle, TaskAwaiting(NextFrame()), 1, T},
    {"YieldFromStartRunsInTheSameFrame", Ask::Start, TaskAwaiting(Yield()), 0, T},
    {"YieldFromAFixedStepRunsInTheSameFrame", Ask::Fixed, TaskAwaiting(Yield()), 0, T},
    {"YieldFromTheTaskPhase", Ask::Tasks, TaskAwaiting(Yield()), 1, T},
    {"YieldFromUpdate", Ask::Update, TaskAwaiting(Yield()), 1, T},
    {"YieldFromLate", Ask::Late, TaskAwaiting(Yield()), 1, T},
    {"YieldFromEndOfFrame", Ask::EndOfFrame, TaskAwaiting(Yield()), 1, T},
    {"YieldBetweenFrames", Ask::Idle, TaskAwaiting(Yield()), 1, T},
};

// GoogleTest takes letters, digits and underscores in these names and needs them unique within the
// suite, which binds the name field of the table.
INSTANTIATE_TEST_SUITE_P(Requests, Timing, ::testing::ValuesIn(kTimings),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// The frame's phases

class FrameTest : public WorldTest {};

TEST_F(FrameTest, OneFrameRunsItsPhasesInOrder) {
  std::vector<std::string> order;
  // Hooks that also fire in the two frames before are filtered out here, so the list holds a
  // single frame.
  auto note = [&](const char* what) {
    if (world.time().frameCount == 3) order.push_back(what);
  };
  world.sampleInput = [&] { note("input"); };
  world.fixedHooks.push_back([&] { note("collision step"); });
  world.updateTweens = [&](float) { note("tweens"); };
  world.draw = [&] { note("draw"); };
  world.RegisterScene(0, "Next", [&](World&) { note("scene build"); });
  RunTo(2);
  // The first fixed step at 1/120 s per frame falls in frame 3.
  GameObject* o = world.CreateObject("Probe");  // removed in this frame
  auto* p = o->AddComponent<Probe>();
  // The end-of-frame routine needs an owner that outlives the frame, since the other object is
  // removed before that phase is reached.
  auto* host = world.CreateObject("Host")->AddComponent<Probe>();
  p->onStart = [&](Probe&) { note("start"); };
  p->onFixed = [&](Probe&) { note("fixed"); };
  p->onUpdate = [&](Probe&) {
    note("update");
    Destroy(o);
  };
  p->onLate = [&](Probe&) {
    note("late");
    // The load is asked for in the late phase but carried out after the end-of-frame routines, so
    // the scene build is noted last and still under frame 3.
    world.LoadScene(0);
  };
  p->onDestroy = [&](Probe&) { note("removal"); };
  // These four requests are made between frames 2 and 3, so all of them come due in the one frame
  // that is recorded.
  AwaitThenRun(NextFrame(), [&] { note("task"); }).Forget();
  host->StartCoroutine(WaitThenRun(WaitForFrame{}, [&] { note("routine"); }));
  host->StartCoroutine(WaitThenRun(WaitForEndOfFrame{}, [&] { note("end of frame"); }));
  host->Invoke([&] { note("timed call"); }, 0);
  world.Step(kDt);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "start", "fixed", "collision step", "task", "update",
                                             "tweens", "routine", "timed call", "late", "removal", "draw",
                                             "end of frame", "scene build"}));
}

TEST_F(FrameTest, FixedStepsFallEverySecondOrThirdFrameAndCatchUpAfterAHitch) {
  std::vector<int> stepFrames;
  world.fixedHooks.push_back([&] { stepFrames.push_back(world.time().frameCount); });
  RunTo(120);
  ASSERT_EQ(stepFrames.size(), 50u);  // one second of 0.02 s steps
  for (size_t i = 1; i < stepFrames.size(); ++i) {
    int gap = stepFrames[i] - stepFrames[i - 1];
    EXPECT_TRUE(gap == 2 || gap == 3) << "steps at frames " << stepFrames[i - 1] << " and " << stepFrames[i];
  }
  stepFrames.clear();
  world.Step(0.1f);
  EXPECT_EQ(stepFrames.size(), 5u);
}

struct TimeCase {
  float frame;
  float scale;
  float deltaTime;
  float unscaled;
};
class FrameTime : public WorldTest, public ::testing::WithParamInterface<TimeCase> {};

// The third case shows the order: 1.0 s is capped to 0.3333 and then halved to 0.16665, while
// scaling first would give 0.5 and a capped 0.3333. Two equal steps are taken so that the totals
// can be told from the time of one frame.
TEST_P(FrameTime, IsCappedThenScaled) {
  const TimeCase& c = GetParam();
  world.SetTimeScale(c.scale);
  world.Step(c.frame);
  world.Step(c.frame);
  EXPECT_FLOAT_EQ(world.time().deltaTime, c.deltaTime);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, c.unscaled);
  EXPECT_NEAR(world.time().time, 2.0 * c.deltaTime, 1e-6);
  EXPECT_NEAR(world.time().unscaledTime, 2.0 * c.unscaled, 1e-6);
  EXPECT_EQ(world.time().frameCount, 2);
}
INSTANTIATE_TEST_SUITE_P(Frames, FrameTime,
                         ::testing::Values(TimeCase{kDt, 1, kDt, kDt}, TimeCase{0.5f, 1, 0.3333f, 0.3333f},
                                           TimeCase{1.0f, 0.5f, 0.16665f, 0.3333f},
                                           TimeCase{0.1f, 2, 0.2f, 0.1f}, TimeCase{0.1f, 0, 0, 0.1f}));

// Without the cap, 5 s would ask for 250 steps in one frame.
TEST_F(FrameTest, ALongFrameRunsAtMostThePhysicsOfTheCappedTime) {
  int steps = 0;
  world.fixedHooks.push_back([&] { ++steps; });
  world.Step(5.0f);
  EXPECT_EQ(steps, 16);  // 0.3333 s of 0.02 s steps
}

// ---------------------------------------------------------------------------------------------------------
// Routines

class RoutineTest : public WorldTest {
 protected:
  Probe* NewProbe(const std::string& name = "R") { return world.CreateObject(name)->AddComponent<Probe>(); }
};

// Counts before it waits, so the number is one for the start plus one for each frame in which the
// routine resumed.
Routine Count(int* n) {
  while (true) {
    ++*n;
    co_await WaitForFrame{};
  }
}

TEST_F(RoutineTest, TheBodyRunsAtOnceUpToItsFirstWait) {
  Probe* p = NewProbe();
  int n = 0;
  RoutineHandle h = p->StartCoroutine(Count(&n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(world.IsRoutineRunning(h));
  RunTo(3);
  EXPECT_EQ(n, 4);
}

// Each counter stands at 1 after the start and at 3 after two frames, although the component is
// disabled. Stopping by handle also clears the caller's handle and leaves the other routine
// running, which reaches 5 in frame 4.
TEST_F(RoutineTest, StoppingByHandleOrAllEndsRoutinesButDisablingDoesNot) {
  Probe* p = NewProbe();
  int a = 0, b = 0;
  RoutineHandle ha = p->StartCoroutine(Count(&a));
  p->StartCoroutine(Count(&b));
  p->SetEnabled(false);
  RunTo(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  p->StopCoroutine(ha);
  EXPECT_FALSE(ha.IsSet());
  RunTo(4);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  p->StopAllCoroutines();
  RunTo(6);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(world.RoutineCount(), 0);
}

// At half speed 0.25 s of scaled time takes 0.5 s of frames, which is 60 frames of 1/120 s.
TEST_F(RoutineTest, WaitingSecondsCountsScaledTime) {
  Probe* p = NewProbe();
  Moment at;
  world.SetTimeScale(0.5f);
  p->StartCoroutine(WaitThenRun(WaitForSeconds{0.25f}, [&] { Mark(&at); }));
  RunTo(100);
  EXPECT_EQ(at.frame, 60);
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnerRunsOnToItsNextWaitAndNoFurther) {
  Probe* p = NewProbe();
  std::vector<std::string> steps;
  // These are static functions with parameters because a coroutine keeps its parameters in its own
  // frame. The captures of a lambda would stay in the lambda object and could be gone after the
  // first wait.
  struct Local {
    static Routine Inner(GameObject* o, std::vector<std::string>* s) {
      s->push_back("inner");
      o->SetActive(false);  // stops every routine of the object, the one that started this one too
      s->push_back("inner goes on");
      co_await WaitForFrame{};
      s->push_back("inner resumed");
    }
    static Routine Outer(Probe* p, std::vector<std::string>* s) {
      s->push_back("outer");
      p->StartCoroutine(Inner(p->gameObject(), s));
      s->push_back("outer goes on");
      co_await WaitForFrame{};
      s->push_back("outer resumed");
    }
  };
  p->StartCoroutine(Local::Outer(p, &steps));
  RunTo(2);
  // Activating the object again must not revive the stopped routines, so two more frames are run
  // before the steps are compared.
  p->gameObject()->SetActive(true);
  RunTo(4);
  EXPECT_EQ(steps, (std::vector<std::string>{"outer", "inner", "inner goes on", "outer goes on"}));
  EXPECT_EQ(world.RoutineCount(), 0);
}

TEST_F(RoutineTest, ARoutineThatStopsAllOfItsComponentsRoutinesEndsAtItsNextWait) {
  Probe* p = NewProbe();
  int after = 0;
  struct Local {
    static Routine Self(Probe* p, int* after) {
      p->StopAllCoroutines();
      ++*after;
      co_await WaitForFrame{};
      ++*after;
    }
  };
  p->StartCoroutine(Local::Self(p, &after));
  RunTo(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(world.RoutineCount(), 0);
}

// The waiter is not resumed inside StopCoroutine but in the next routine phase, frame 6. Left
// alone, the inner routine would have kept it waiting until frame 100.
TEST_F(RoutineTest, WaitersOfARoutineStoppedByHandleResume) {
  Probe* p = NewProbe();
  Moment at;
  RoutineHandle inner = p->StartCoroutine(WaitFrames(100));
  p->StartCoroutine(WaitThenRun(inner, [&] { Mark(&at); }));
  RunTo(5);
  p->StopCoroutine(inner);
  RunTo(8);
  EXPECT_EQ(at, (Moment{6, FramePhase::Routines}));
}

// ---------------------------------------------------------------------------------------------------------
// Timed calls

class InvokeTest : public RoutineTest {};

// A period of 0.25 s is 30 frames. The first call has no delay and is asked for in Update, so it
// still runs in frame 10.
TEST_F(InvokeTest, RepeatingCallsKeepTheirCadence) {
  Probe* p = NewProbe();
  std::vector<int> frames;
  RunTo(9);
  p->onUpdate = [&](Probe& self) {
    if (world.time().frameCount == 10)
      self.InvokeRepeating([&] { frames.push_back(world.time().frameCount); }, 0, 0.25f);
  };
  RunTo(110);
  EXPECT_EQ(frames, (std::vector<int>{10, 40, 70, 100}));
}

TEST_F(InvokeTest, ARepeatFasterThanTheFrameCallsOncePerFrameAndAHitchDoesNotBurst) {
  Probe* p = NewProbe();
  std::vector<int> frames;
  p->InvokeRepeating([&] { frames.push_back(world.time().frameCount); }, 0, 0.001f);
  RunTo(10);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  frames.clear();
  // The fast repeat has to go first, or its calls would mix with those of the new one in the same
  // list.
  p->CancelInvoke();
  p->InvokeRepeating([&] { frames.push_back(world.time().frameCount); }, 0.05f, 0.05f);
  world.Step(0.3f);  // six periods in one frame: one call
  EXPECT_EQ(frames, (std::vector<int>{11}));
  RunTo(30);
  // Then on the 0.05 s grid again: the next one 0.05 s after the hitch's call.
  ASSERT_GE(frames.size(), 2u);
  // 0.05 s is 6 frames of 1/120 s, counted from the late call in frame 11.
  EXPECT_EQ(frames[1], 17);
}

TEST_F(InvokeTest, CancellingRemovesEveryPendingCall) {
  Probe* p = NewProbe();
  int calls = 0;
  p->Invoke([&] { ++calls; }, 0.1f);
  p->Invoke([&] { ++calls; }, 0.2f);
  p->InvokeRepeating([&] { ++calls; }, 0, 0.1f);
  EXPECT_TRUE(p->IsInvoking());
  p->CancelInvoke();
  EXPECT_FALSE(p->IsInvoking());
  // 60 frames are 0.5 s, well past both delays and several periods of the repeat.
  RunTo(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(InvokeTest, CallsRunWhileDisabledOrInactiveAndEndWithRemoval) {
  Probe* p = NewProbe();
  int calls = 0;
  p->InvokeRepeating([&] { ++calls; }, 0, kDt);
  p->SetEnabled(false);
  RunTo(2);
  p->gameObject()->SetActive(false);
  RunTo(4);
  EXPECT_EQ(calls, 4);
  Destroy(p->gameObject());
  RunTo(5);
  EXPECT_FALSE(p->IsInvoking());
  RunTo(8);
  EXPECT_EQ(calls, 5);  // frame 5 still ran it: removal comes after the routine phase
}

// A call without delay made from inside another waits for the next pass. If the running pass took
// it up, a call that keeps asking for itself would hold the frame forever.
TEST_F(InvokeTest, ACallAskedForDuringTheCallPassRunsNextFrame) {
  Probe* p = NewProbe();
  std::vector<int> frames;
  p->Invoke(
      [&] {
        frames.push_back(world.time().frameCount);
        p->Invoke([&] { frames.push_back(world.time().frameCount); }, 0);
      },
      0);
  RunTo(4);
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

// ---------------------------------------------------------------------------------------------------------
// Tasks

class TaskTest : public WorldTest {};

Task AwaitAll(std::vector<Task> tasks, std::function<void()> then) {
  co_await WhenAll(std::move(tasks));
  then();
}
// Takes the previous task by value, so each link owns the one before it and the last task keeps
// the whole chain.
Task Relay(Task previous, int* count) {
  co_await previous;
  ++*count;
}
// Wraps a delay in a Task, so that it can stand in a list for WhenAll.
Task Sleep(int ms) { co_await Delay(ms); }

// No frame is stepped here: both continuations have to run before Forget returns.
TEST_F(TaskTest, WhenAllOfNothingAndAwaitingACompletedTaskContinueAtOnce) {
  bool empty = false;
  AwaitAll({}, [&] { empty = true; }).Forget();
  EXPECT_TRUE(empty);

  TaskCompletionSource done;
  done.SetResult();
  bool after = false;
  AwaitThenRun(done.task(), [&] { after = true; }).Forget();
  EXPECT_TRUE(after);
  EXPECT_EQ(Task::LiveCount(), 0);
}

// The longest sleep, 50 ms, takes 6 frames from frame 9 and sets the first moment at 15. In the
// second group the sleep is over long before, so SetResult in the late phase of frame 20 resumes
// the waiter there and then, without waiting for a task phase.
TEST_F(TaskTest, WhenAllCompletesWithItsLastTaskInTheSameFrameAndPhase) {
  RunTo(9);
  Moment delays, withSource;
  AwaitAll({Sleep(10), Sleep(50), Sleep(20)}, [&] { Mark(&delays); }).Forget();
  TaskCompletionSource source;
  AwaitAll({Sleep(10), source.task()}, [&] { Mark(&withSource); }).Forget();
  world.CreateObject("Completer")->AddComponent<Probe>()->onLate = [&](Probe&) {
    if (world.time().frameCount == 20) source.SetResult();
  };
  RunTo(30);
  EXPECT_EQ(delays, (Moment{15, FramePhase::Tasks}));
  EXPECT_EQ(withSource, (Moment{20, FramePhase::Late}));
  EXPECT_EQ(Task::LiveCount(), 0);
}

TEST_F(TaskTest, EveryWaiterOfATaskResumesAndASecondResultIsIgnored) {
  TaskCompletionSource source;
  int resumed = 0;
  for (int i = 0; i < 3; ++i) AwaitThenRun(source.task(), [&] { ++resumed; }).Forget();
  // The three waiting coroutines are counted; the source's own task is not.
  EXPECT_EQ(Task::LiveCount(), 3);
  source.SetResult();
  source.SetResult();
  EXPECT_EQ(resumed, 3);
  EXPECT_TRUE(source.task().IsCompleted());
}

TEST_F(TaskTest, FireAndForgetTasksFreeThemselves) {
  int finished = 0;
  for (int i = 0; i < 100; ++i) AwaitThenRun(Delay(i), [&] { ++finished; }).Forget();
  EXPECT_EQ(Task::LiveCount(), 100);
  // The longest delay, 99 ms, is just under 12 frames, so 20 frames finish all of them.
  RunTo(20);
  EXPECT_EQ(finished, 100);
  EXPECT_EQ(Task::LiveCount(), 0);
}

// If each completion resumed the next link by a nested call, the chain would be a million calls
// deep and overflow the stack.
TEST_F(TaskTest, AMillionChainedCompletionsDoNotGrowTheStack) {
  constexpr int kLinks = 1000000;
  TaskCompletionSource root;
  Task last = root.task();
  int count = 0;
  for (int i = 0; i < kLinks; ++i) last = Relay(std::move(last), &count);
  EXPECT_EQ(Task::LiveCount(), kLinks);
  root.SetResult();  // each link resumes the next one
  EXPECT_EQ(count, kLinks);
  EXPECT_TRUE(last.IsCompleted());
  // The count falls to zero although last still holds its task, so it follows unfinished
  // coroutines and not the Task objects that refer to them.
  EXPECT_EQ(Task::LiveCount(), 0);
}

TEST_F(TaskTest, ASceneLoadEndsEveryTaskWithoutResumingIt) {
  world.RegisterScene(0, "A", [](World& w) { w.CreateObject("a"); });
  world.RegisterScene(1, "B", [](World& w) { w.CreateObject("b"); });
  world.LoadSceneNow(0);
  TaskCompletionSource outlives;  // held by something that survives the load
  Task pending;
  int resumed = 0;
  // The requests are made in the late phase, after this frame's task phase, so none of them can
  // come due before the load at the end of the same frame.
  world.CreateObject("Loader")->AddComponent<Probe>()->onLate = [&](Probe&) {
    AwaitThenRun(Delay(1000), [&] { ++resumed; }).Forget();
    AwaitThenRun(NextFrame(), [&] { ++resumed; }).Forget();
    AwaitThenRun(Yield(), [&] { ++resumed; }).Forget();
    AwaitThenRun(outlives.task(), [&] { ++resumed; }).Forget();
    pending = Sleep(5000);
    world.LoadScene(1);
  };
  world.Step(kDt);
  EXPECT_EQ(world.FindObject("b") != nullptr, true);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(Task::LiveCount(), 0);
  // The source still exists but its waiter ended with the old scene, so completing it must resume
  // nothing. The 200 frames that follow also pass the time at which the 1000 ms delay would have
  // ended.
  outlives.SetResult();
  RunTo(200);
  EXPECT_EQ(resumed, 0);
  EXPECT_FALSE(pending.IsCompleted());
  // Tasks of the new scene run normally.
  AwaitThenRun(Delay(50), [&] { ++resumed; }).Forget();
  RunTo(210);
  EXPECT_EQ(resumed, 1);
}

}  // namespace
}  // namespace cc::test
