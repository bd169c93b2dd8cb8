// TutorialManager on its own: the game's runtime (a world with tweens and the interface's pointer handling),
// the parts a scene gives it (focus panel, prompt holder, guide panel, label, full-screen button), a board
// controller holding the pointing hand, and a memory store.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/Input.h"
#include "base/Log.h"
#include "board/InputHandler.h"
#include "core/World.h"
#include "level/TutorialManager.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"
#include "support/InputGateForTests.h"
#include "ui/Ui.h"

namespace cc {
namespace {

// Steps a TutorialManager through game time in frames of 1/120 s and checks what it does to the
// board's input gate, the panels, the label and the stored completion flag. Each test builds a
// TutorialRig, which fills the settings store, creates the scene objects and hands them to the
// manager before the first frame runs. A test then advances or taps, steps the runtime and
// compares the state with the game clock. The store, the log and the input gate are global, so
// rigs must follow one another and never overlap. Tolerances such as kDt * 1.5 allow for changes
// being visible only after a whole frame.
constexpr float kDt = 1.0f / 120.0f;

// Owns the runtime and keeps raw pointers to objects in its world, which are good only as long as
// the rig lives.
class TutorialRig {
 public:
  // `stored` is the value of "TutorialCompleted" before the scene is built (nullopt: absent).
  explicit TutorialRig(std::optional<SettingValue> stored = std::nullopt)
      : runtime(RuntimeOptions{.width = 1080, .height = 1920}), world(runtime.world()) {
    Log::SetQuiet(true);
    Log::Clear();
    auto store = std::make_unique<MemoryStore>();
    // With nullopt the key is not written at all, which is a different case from a stored 0.
    if (stored) {
      if (auto* i = std::get_if<int>(&*stored))
        store->SetInt("TutorialCompleted", *i);
      else
        store->SetString("TutorialCompleted", std::get<std::string>(*stored));
    }
    // Must come before the TutorialManager is added below, because the manager decides at creation
    // whether it is active.
    SettingsStore::SetCurrent(std::move(store));

    GameObject* boardObj = world.CreateObject("Board");
    board = boardObj->AddComponent<InputHandler>();
    hand = world.CreateObject("Hand");
    // Hidden from the start, so that a visible hand at step 1 is the manager's doing.
    hand->SetActive(false);
    board->tutorialHandObject = hand;

    GameObject* root = world.CreateObject("Tutorial");
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    tutorial = root->AddComponent<TutorialManager>();
    focus = Rect("Focus", root, {0.5f, 1}, {-500, -500}, {70, 80});
    focus->gameObject()->SetActive(false);
    // Centred and as large as the screen, so a press at (540, 960) lands on it.
    GameObject* tap = Rect("Tap", root, {0.5f, 0.5f}, {}, {1080, 1920})->gameObject();
    tap->AddComponent<Image>()->color = Color::Clear();
    button = tap->AddComponent<Button>();
    // Starts locked, so a tap that gets through proves that the manager unlocked the button.
    button->interactable = false;
    // The listener captures the rig's address, so a rig must not be copied or moved.
    button->AddListener([this] { tutorial->TapToContinue(); });
    guide = Rect("Guide", root, {0.5f, 0}, {0, 700}, {1000, 230});
    guide->gameObject()->SetActive(false);
    prompt = Rect("Prompt", guide->gameObject(), {0.5f, 0}, {0, 17}, {400, 96});
    text =
        Rect("Text", guide->gameObject(), {0.5f, 0.5f}, {}, {700, 180})->gameObject()->AddComponent<Text>();
    // These can only be handed over once the component exists, but they have to be in place before
    // the first Step, which starts step 0.
    tutorial->focusPanelRectTrans = focus;
    tutorial->tapToContinueParent = prompt;
    tutorial->toviTutorialGuideParent = guide;
    tutorial->tutorialText = text;
    tutorial->tapToContinueButton = button;
    canvas->UpdateLayout();
    // Opened on purpose: a closed gate after the first Step then shows that step 0 closed it.
    InputGateForTests::Set(true);
  }
  ~TutorialRig() {
    // The gate and the log's quiet flag outlive the rig, so both are put back for the next test in
    // the process.
    InputGateForTests::Set(true);
    Log::SetQuiet(false);
  }

  // Both anchors get the same value, so `size` is the real size and `pos` is the offset of the
  // centre from that anchor. For example, anchor {0.5, 0} with {0, 700} puts the centre 700 above
  // the middle of the parent's bottom edge.
  RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                      Vector2 size) {
    auto* rt = world.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    return rt;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime.Step(kDt);
  }
  void RunFor(double seconds) {
    // The 1e-9 keeps a clock that rounding left a hair short of the end from costing an extra
    // frame; RunFor(0.1) takes 12 steps.
    const double end = world.time().time + seconds - 1e-9;
    while (world.time().time < end) Step();
  }
  // Steps until cond holds; the game time at which it first did, or -1 after maxSeconds.
  double TimeWhen(const std::function<bool()>& cond, double maxSeconds = 10) {
    const double end = world.time().time + maxSeconds;
    // The condition is tested before stepping, so one that already holds returns the current time
    // without running a frame.
    while (!cond()) {
      if (world.time().time > end) return -1;
      Step();
    }
    return world.time().time;
  }
  double now() const { return world.time().time; }
  bool TypedOut() { return !tutorial->typing(); }
  // A press and release in the middle of the screen (over the full-screen button).
  void TapScreen() {
    // Press and release are each followed by a Step, so the pointer handling meets them in
    // separate frames. A tap therefore costs two frames of game time.
    Input::FeedMove(540, 960);
    Input::FeedDown(540, 960);
    Step();
    Input::FeedUp();
    Step();
  }
  // The default of -1 tells a missing key from a stored 0.
  int stored() { return SettingsStore::Current().GetInt("TutorialCompleted", -1); }
  // From the first frame, through the button's binding once each line is typed, to the given step.
  void AdvanceTo(int step) {
    // The first frame starts step 0; if a test has already run it, nothing is added.
    if (world.time().frameCount == 0) Step();
    while (tutorial->currentIndex < step) {
      TimeWhen([&] { return TypedOut(); });
      tutorial->AdvanceToNextStep(0);
      // A delay of 0 stands for 0.1 s, so 0.12 s is enough for the step to have started before the
      // loop waits for its line.
      RunFor(0.12);
    }
  }

  // Has to be declared before `world`, which the constructor binds to a reference taken from it.
  Runtime runtime;
  World& world;
  InputHandler* board = nullptr;
  GameObject* hand = nullptr;
  TutorialManager* tutorial = nullptr;
  RectTransform* focus = nullptr;
  RectTransform* prompt = nullptr;
  RectTransform* guide = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
};

// ---------------------------------------------------------------------------------------------------------

TEST(TutorialStart, OnlyAStoredOneMeansDone) {
  struct Case {
    const char* what;
    std::optional<SettingValue> stored;
    bool runs;
  };
  // Every value but the integer 1 lets the tutorial run. The string row shows that the stored type
  // matters as well as the value.
  const Case cases[] = {
      {"absent", std::nullopt, true}, {"0", SettingValue{0}, true},
      {"1", SettingValue{1}, false},  {"2", SettingValue{2}, true},
      {"-1", SettingValue{-1}, true}, {"the string \"1\"", SettingValue{std::string("1")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialRig rig(c.stored);
    EXPECT_EQ(rig.tutorial->isTutorialActive, c.runs) << "decided at creation";
    rig.Step();
    EXPECT_EQ(rig.tutorial->gameObject()->activeSelf(), c.runs);
    EXPECT_EQ(rig.guide->gameObject()->activeSelf(), c.runs) << "step 0 shows the mascot";
    if (c.runs) {
      EXPECT_FALSE(InputHandler::canControl);
      EXPECT_EQ(rig.tutorial->currentIndex, 0);
    }
  }
}

TEST(TutorialStart, IsTutorialActiveStaysAsDecidedAtCreation) {
  TutorialRig rig;
  SettingsStore::Current().SetInt("TutorialCompleted", 1);  // e.g. another scene wrote it meanwhile
  rig.Step();
  EXPECT_TRUE(rig.tutorial->isTutorialActive);
  // Six calls take the index from 0 to 6, past the last step, so the flag is also checked after
  // completion.
  for (int k = 0; k < 6; ++k) rig.tutorial->AdvanceToNextStep(0.1f);
  rig.RunFor(1);
  EXPECT_TRUE(rig.tutorial->isTutorialActive);
}

// The actions of each step, seen once its panel moves are over. -1 in `button` means "as before".
TEST(TutorialSteps, EachStepSetsControlButtonFocusAndPanelTargets) {
  struct Row {
    int step;
    bool control;
    bool button;
    bool focus;
    Vector2 focusPos;
    Vector3 focusScale;
  };
  // One rig walks through the rows in order, so each row starts from the state the previous one
  // left. Only step 1 opens the board, and it also switches off the full-screen button.
  const Row rows[] = {
      {0, false, true, true, {-500, -500}, {1, 1, 1}},
      {1, true, false, false, {2, 2}, {2, 2, 2}},
      {2, false, true, true, {0, -15}, {15, 3, 1}},
      {3, false, true, false, {1, -1}, {1, 1, 1}},
  };
  TutorialRig rig;
  // Moves the scale away from the {1, 1, 1} of row 0. The panel is built at that row's position,
  // so the scale is what shows that step 0 sets its targets.
  rig.focus->gameObject()->SetLocalScale({4, 4, 4});
  rig.Step();
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    if (r.step > 0) {
      rig.TimeWhen([&] { return rig.TypedOut(); });
      rig.tutorial->AdvanceToNextStep(0);
      // Exactly the delay that 0 stands for, so the checks below see the step just as it starts.
      rig.RunFor(0.1);
      ASSERT_EQ(rig.tutorial->currentIndex, r.step);
    }
    // The row's actions are done at once, in the frame the step starts.
    EXPECT_EQ(InputHandler::canControl, r.control);
    EXPECT_EQ(rig.button->gameObject()->activeSelf(), r.button);
    EXPECT_EQ(rig.focus->gameObject()->activeSelf(), r.focus);
    EXPECT_EQ(rig.hand->activeSelf(), r.step >= 1)
        << "the hand comes with step 1 and stays until a chain hides it";
    // The focus panel reaches its targets after lerpDuration.
    rig.RunFor(rig.tutorial->lerpDuration + 0.02);
    EXPECT_NEAR(rig.focus->anchoredPosition().x, r.focusPos.x, 1e-3);
    EXPECT_NEAR(rig.focus->anchoredPosition().y, r.focusPos.y, 1e-3);
    EXPECT_NEAR(Vector3::Distance(rig.focus->gameObject()->localScale(), r.focusScale), 0, 1e-4);
    rig.TimeWhen([&] { return rig.TypedOut(); });
    EXPECT_EQ(rig.text->text, rig.tutorial->stepTexts[r.step]);
  }
}

TEST(TutorialSteps, StepOneDropsTheGuideTo300WithAnOvershoot) {
  TutorialRig rig;
  rig.Step();
  rig.TimeWhen([&] { return rig.TypedOut(); });
  rig.tutorial->AdvanceToNextStep(0);
  rig.RunFor(0.1);
  ASSERT_EQ(rig.tutorial->currentIndex, 1);
  // Higher than any position the guide takes, so the first sample replaces it.
  float lowest = 1e9f;
  // Samples every frame for about 0.58 s, because the resting position alone would not reveal the
  // overshoot.
  for (int i = 0; i < 70; ++i) {
    rig.Step();
    lowest = std::min(lowest, rig.guide->anchoredPosition().y);
  }
  EXPECT_FLOAT_EQ(rig.guide->anchoredPosition().y, 300);
  EXPECT_EQ(rig.guide->anchoredPosition().x, 0);
  // Asks for a pass of more than 20 beyond the target of 300.
  EXPECT_LT(lowest, 280) << "an OutBack move passes its target before settling";
}

TEST(TutorialSteps, StepFourStoresCompletionOpensTheBoardAndBowsOut) {
  TutorialRig rig;
  rig.Step();
  // Leaves step 3 running, so the advance after the loop is the one that reaches step 4.
  for (int step = 1; step <= 3; ++step) {
    rig.TimeWhen([&] { return rig.TypedOut(); });
    rig.tutorial->AdvanceToNextStep(0);
    rig.RunFor(0.12);
    EXPECT_EQ(rig.stored(), -1) << "nothing is stored before the last step, step " << step;
  }
  rig.TimeWhen([&] { return rig.TypedOut(); });
  rig.tutorial->AdvanceToNextStep(0);
  // Read before any frame runs, so the times below count from the call itself.
  const double advanced = rig.now();
  rig.TimeWhen([&] { return rig.stored() == 1; });
  EXPECT_NEAR(rig.now() - advanced, 0.1, kDt * 1.5);
  EXPECT_TRUE(InputHandler::canControl);
  EXPECT_EQ(rig.tutorial->currentIndex, 4);
  EXPECT_TRUE(rig.tutorial->gameObject()->activeSelf()) << "it shrinks away first";
  const std::string typedBefore = rig.text->text;
  const double hidden = rig.TimeWhen([&] { return !rig.tutorial->gameObject()->activeSelf(); });
  // The tolerance is a frame wider than for the delay alone, since the delay and the shrinking
  // each end on a frame boundary.
  EXPECT_NEAR(hidden - (advanced + 0.1), 0.3, kDt * 2.5) << "0.3 s of shrinking";
  EXPECT_EQ(rig.guide->gameObject()->localScale(), Vector3::Zero());
  EXPECT_EQ(rig.text->text, typedBefore) << "the last step types nothing";
  // Finishing normally logs nothing; the line belongs to advances beyond the last step.
  EXPECT_FALSE(Log::Contains("Tutorial completed!"));
}

TEST(TutorialSteps, AdvancesPastTheLastStepOnlyStoreAndLog) {
  TutorialRig rig;
  rig.AdvanceTo(4);
  rig.RunFor(1);
  ASSERT_FALSE(rig.tutorial->gameObject()->activeSelf());

  for (int k = 1; k <= 3; ++k) {
    // Flag and gate are both set back, so that a fresh store shows up as 1 and a step that wrongly
    // ran could show up as an open gate.
    SettingsStore::Current().SetInt("TutorialCompleted", 0);
    InputGateForTests::Set(false);
    rig.tutorial->AdvanceToNextStep(0.1f);  // chain resolution after every finished chain
    EXPECT_EQ(rig.tutorial->currentIndex, 4 + k);
    EXPECT_EQ(rig.stored(), 1) << "stored again at once";
    // Well past the 0.1 s asked for, so a step timer would have fired by now.
    rig.RunFor(0.5);
    int logged = 0;
    // Each match adds 1. The log is cleared only when the rig is built, so the count grows with k.
    for (const std::string& line : Log::Lines()) logged += line == "Tutorial completed!";
    EXPECT_EQ(logged, k);
    EXPECT_FALSE(rig.tutorial->gameObject()->activeSelf());
    EXPECT_FALSE(InputHandler::canControl) << "no step runs past the last one";
  }
}

// A step timer still pending when the index has moved past the last step hides the tutorial and logs.
TEST(TutorialSteps, AStepBeyondTheLastHidesAndLogs) {
  TutorialRig rig;
  rig.Step();
  // No frame runs between these calls, so no timer fires until all five are done. Each timer then
  // starts the step the index points to at that moment, which is 5, and not the one it was asked
  // for.
  for (int i = 0; i < 4; ++i) rig.tutorial->AdvanceToNextStep(0.5f);  // four timers pending, index 4
  rig.tutorial->AdvanceToNextStep(0.5f);                              // index 5: stored and logged
  rig.RunFor(0.7);
  EXPECT_FALSE(rig.tutorial->gameObject()->activeSelf());
  int logged = 0;
  for (const std::string& line : Log::Lines()) logged += line == "Tutorial completed!";
  EXPECT_EQ(logged, 1 + 4) << "once for passing the last step, once per step started beyond it";
  // Step 0 closed the gate, and neither step 1 nor step 4, which open it, ever ran.
  EXPECT_FALSE(InputHandler::canControl);
}

// ---------------------------------------------------------------------------------------------------------

// Left alone, a line types at its speed: the timing of an untouched tutorial.
TEST(TutorialTyping, NCharactersTakeNTimesTheTypingSpeed) {
  struct Case {
    std::string text;
    float speed;
  };
  // Line breaks count as characters too. "Hi!" at 0.05 s is complete after 0.10 s and ends after
  // 0.15 s; "A" is complete in the first frame and ends after 0.05 s.
  const Case cases[] = {{"Hi!", 0.05f},
                        {"Hey, it's Tovi!\nI'll guide you to\n clear the car chaos.", 0.05f},
                        {"A", 0.05f},
                        {"Slow line.", 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TutorialRig rig;
    // Text and speed are set before the first Step, which is when the line begins.
    rig.tutorial->stepTexts[0] = c.text;
    rig.tutorial->textTypingSpeed = c.speed;
    rig.Step();  // the first frame starts step 0 and types the first character at once
    const double start = rig.now();
    EXPECT_EQ(rig.text->text, c.text.substr(0, 1));
    size_t shown = 1;
    // -1 means not yet. A one-character line is already complete here, so its time is the start.
    double complete = rig.text->text == c.text ? start : -1, typed = -1;
    // The 10 s limit ends the loop if typing never finishes; `typed` is then still -1 and the last
    // check fails.
    while (typed < 0 && rig.now() - start < 10) {
      rig.Step();
      ASSERT_GE(rig.text->text.size(), shown) << "typing only appends";
      // A frame lasts about 0.008 s, far less than either typing speed, so two characters in one
      // frame would be an error.
      ASSERT_LE(rig.text->text.size(), shown + 1) << "one character at a time";
      shown = rig.text->text.size();
      if (complete < 0 && rig.text->text == c.text) complete = rig.now();
      if (!rig.tutorial->typing()) typed = rig.now();
    }
    const double n = static_cast<double>(c.text.size());
    EXPECT_NEAR(complete - start, (n - 1) * c.speed, kDt * 1.5) << "the last character after n - 1 waits";
    EXPECT_NEAR(typed - start, n * c.speed, kDt * 1.5) << "the line ends after the n-th wait";
  }
}

TEST(TutorialTyping, ATapWhileTheLineTypesCompletesItAndTheNextTapGoesOn) {
  TutorialRig rig;
  rig.Step();
  rig.RunFor(0.5);
  ASSERT_TRUE(rig.tutorial->typing());
  rig.TapScreen();
  EXPECT_EQ(rig.tutorial->currentIndex, 0) << "the first tap does not skip the line";
  EXPECT_FALSE(rig.tutorial->typing());
  EXPECT_EQ(rig.text->text, rig.tutorial->stepTexts[0]);
  rig.RunFor(1.0);
  EXPECT_EQ(rig.text->text, rig.tutorial->stepTexts[0]) << "the stopped typing adds nothing more";
  rig.TapScreen();
  EXPECT_EQ(rig.tutorial->currentIndex, 1);
  EXPECT_FALSE(rig.button->interactable) << "advancing locks the button until the next line starts";
  // Comes right after the tap that advanced, while the button is still locked, so a hasty double
  // tap moves one step only.
  rig.TapScreen();
  EXPECT_EQ(rig.tutorial->currentIndex, 1);
}

TEST(TutorialTyping, TheNextLineTakesTheLabelOverFromAnUnfinishedOne) {
  TutorialRig rig;
  rig.Step();
  rig.TimeWhen([&] { return rig.TypedOut(); });
  rig.tutorial->AdvanceToNextStep(0);
  rig.RunFor(0.5);  // step 1 is typing; the player finishes a chain quickly
  ASSERT_TRUE(rig.tutorial->typing());
  // Step 2 starts while step 1's line is unfinished. If both kept typing, the label would end up
  // with a mixture and not match step 2's text.
  rig.tutorial->AdvanceToNextStep(0.1f);
  rig.TimeWhen([&] { return rig.TypedOut(); });
  EXPECT_EQ(rig.text->text, rig.tutorial->stepTexts[2]);
}

// The prompt is pulled up (tucked away, 17) as a line starts and dropped (shown, -70) once it is typed, but
// not in step 1, where the player acts instead of tapping.
TEST(TutorialTyping, ThePromptRisesWhileTypingAndDropsWhenDone) {
  TutorialRig rig;
  // Neither of the prompt's two resting places, so the next check can only pass if the manager
  // moved it.
  rig.prompt->SetAnchoredPosition({0, 123});
  rig.Step();
  // The rise may already have begun in this frame, hence the tolerance of 8 out of a way of 87.
  EXPECT_NEAR(rig.prompt->anchoredPosition().y, -70, 8) << "put at once where it then rises from";
  rig.RunFor(rig.tutorial->lerpDuration + 0.05);
  EXPECT_FLOAT_EQ(rig.prompt->anchoredPosition().y, 17);
  rig.TimeWhen([&] { return rig.TypedOut(); });
  rig.Step();
  EXPECT_NEAR(rig.prompt->anchoredPosition().y, 17, 8) << "the drop starts from the tucked place";
  rig.RunFor(rig.tutorial->lerpDuration + 0.05);
  EXPECT_FLOAT_EQ(rig.prompt->anchoredPosition().y, -70);

  rig.tutorial->AdvanceToNextStep(0);
  rig.RunFor(0.2);
  ASSERT_EQ(rig.tutorial->currentIndex, 1);
  rig.TimeWhen([&] { return rig.TypedOut(); });
  rig.RunFor(rig.tutorial->lerpDuration + 0.05);
  EXPECT_FLOAT_EQ(rig.prompt->anchoredPosition().y, 17) << "step 1 keeps the prompt tucked away";
  // The new line unlocks the button even though step 1 keeps the button's object switched off.
  EXPECT_TRUE(rig.button->interactable);
}

// ---------------------------------------------------------------------------------------------------------

TEST(TutorialAdvance, TheNextStepStartsAfterTheDelayAndZeroMeansATenth) {
  struct Case {
    float delay;
    double expected;
  };
  const Case cases[] = {{0, 0.1}, {0.1f, 0.1}, {0.5f, 0.5}, {1.25f, 1.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    TutorialRig rig;
    rig.Step();
    rig.TimeWhen([&] { return rig.TypedOut(); });
    // The gate has to be shut here, or the wait below would return at once and measure nothing.
    ASSERT_FALSE(InputHandler::canControl);
    rig.tutorial->AdvanceToNextStep(c.delay);
    EXPECT_EQ(rig.tutorial->currentIndex, 1) << "the index moves at once";
    EXPECT_FALSE(rig.button->interactable);
    const double asked = rig.now();
    // Step 1 opens the board: that is when it started.
    const double started = rig.TimeWhen([] { return InputHandler::canControl; });
    // The step may not come early, apart from rounding, and may be at most a frame and a half
    // late: a delay of 0.5 s has to land between 0.5 and 0.5125 s.
    EXPECT_GE(started - asked, c.expected - 1e-6);
    EXPECT_LT(started - asked, c.expected + kDt * 1.5);
  }
}

}  // namespace
}  // namespace cc
