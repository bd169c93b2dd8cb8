#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "base/Input.h"
#include "core/Tween.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "physics/Physics.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"
#include "support/SharedClips.h"
#include "ui/Ui.h"

namespace cc {
namespace {

constexpr float kDt = 1.0f / 120.0f;

// What the game reaches through globals points at this runtime's services while it lives, and at nothing
// once it is gone, so a later runtime (the next test) never meets a dead one.
TEST(Runtime, InstallsTheGlobalsOfItsServicesAndRemovesThem) {
  {
    Runtime runtime(RuntimeOptions{.clips = &test::SharedClips()});
    EXPECT_EQ(&Tweens::Manager(), &runtime.tweens());
    EXPECT_EQ(PhysicsSystem::Current(), &runtime.physics());
    EXPECT_EQ(AudioSource::engine, &runtime.audio());
    EXPECT_EQ(AudioSource::library, &test::SharedClips());
  }
  EXPECT_EQ(PhysicsSystem::Current(), nullptr);
  EXPECT_EQ(AudioSource::engine, nullptr);
  EXPECT_EQ(AudioSource::library, nullptr);
}

// A tween of the old scene must not run on past the load: its object's record is freed with the scene.
TEST(Runtime, ASceneLoadStopsEveryTween) {
  Runtime runtime;
  World& world = runtime.world();
  world.RegisterScene(0, "First", [](World& w) { Tweens::Move(w.CreateObject("Mover"), {10, 0, 0}, 5.0f); });
  world.RegisterScene(1, "Second", [](World&) {});
  world.LoadSceneNow(0);
  runtime.Step(kDt);
  ASSERT_EQ(runtime.tweens().ActiveCount(), 1);
  world.LoadScene(1);
  runtime.Step(kDt);
  EXPECT_EQ(runtime.tweens().ActiveCount(), 0);
  runtime.Step(kDt);  // under the sanitizers, a tween left running reads the freed object here
}

// The pointer reaches the interface: a tap on a button clicks it.
TEST(Runtime, ATapOnAButtonClicksIt) {
  Runtime runtime(RuntimeOptions{.width = 1080, .height = 1920});
  World& world = runtime.world();
  GameObject* root = world.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<RectTransform>();
  GameObject* o = world.CreateObject("Button", root);
  o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
  o->AddComponent<Image>();
  int clicks = 0;
  o->AddComponent<Button>()->AddListener([&] { ++clicks; });
  runtime.Step(kDt);

  Input::FeedMove(540, 960);
  Input::FeedDown(540, 960);
  runtime.Step(kDt);
  Input::FeedUp();
  runtime.Step(kDt);
  EXPECT_EQ(clicks, 1);
}

// Sounds are stamped with game time: the audio moves on by the frame's scaled time, as the world's clock
// does.
TEST(Runtime, AFrameMovesTheAudioOnByTheGameTimeOfTheFrame) {
  Runtime runtime;
  runtime.world().SetTimeScale(0.5f);
  for (int i = 0; i < 12; ++i) runtime.Step(0.1f);
  EXPECT_NEAR(runtime.audio().Time(), runtime.world().time().time, 1e-6);
  EXPECT_NEAR(runtime.audio().Time(), 0.6, 1e-5);
}

// An object gliding 10 units in a second, and a looping voice (it plays while the channel is kept): what a
// pause or a hold must stop or keep.
struct MoverWithALoop {
  GameObject* mover;
  AudioChannel loop;
  explicit MoverWithALoop(Runtime& runtime)
      : mover(runtime.world().CreateObject("Mover")), loop(runtime.audio().CreateChannel("loop")) {
    Tweens::Move(mover, {10, 0, 0}, 1.0f);
    loop.SetClip(test::SharedClips().Clips().front());
    loop.SetLoop(true);
    loop.Play();
  }
};

// A store that counts its flushes.
class FlushCountingStore final : public SettingsStore {
 public:
  int flushes = 0;
  void Flush() override { ++flushes; }

 private:
  void Persist(const std::string&, const SettingValue&) override {}
};

// An in-game panel holds play: game time and the tweens stand still, the frame, the pointer and the sound run
// on, and a pause of the app in between does not let play go.
TEST(Runtime, HeldPlayStopsGameTimeButNotTheFrameThePointerOrTheSound) {
  Runtime runtime(RuntimeOptions{.clips = &test::SharedClips()});
  World& world = runtime.world();
  MoverWithALoop moving(runtime);
  GameObject* mover = moving.mover;
  auto& output = dynamic_cast<NullAudioBackend&>(runtime.audio().Backend());
  runtime.Step(kDt);
  const double time = world.time().time;
  const float x = mover->position().x;

  runtime.HoldPlay(true);
  const int frame = world.time().frameCount;
  Input::FeedDown(100, 100);
  for (int i = 0; i < 10; ++i) runtime.Step(kDt);
  EXPECT_TRUE(runtime.playHeld());
  EXPECT_FALSE(runtime.paused());
  EXPECT_EQ(world.time().time, time);
  EXPECT_EQ(mover->position().x, x);
  EXPECT_EQ(world.time().frameCount, frame + 10) << "the frame runs on";
  EXPECT_NEAR(world.time().unscaledTime, time + 10 * kDt, 1e-6);
  EXPECT_TRUE(Input::GetMouseButton()) << "the pointer is not cancelled";
  EXPECT_FALSE(output.suspended());
  Input::FeedUp();

  runtime.Pause(PauseReason::Hidden);
  runtime.Resume(PauseReason::Hidden);
  runtime.Step(kDt);
  EXPECT_EQ(world.time().time, time) << "play stays held after the app comes back";
  runtime.HoldPlay(false);
  runtime.Step(kDt);
  EXPECT_GT(world.time().time, time);
  EXPECT_GT(mover->position().x, x);
}

// While paused nothing moves: no game time, tween, routine or voice goes on however often the shell steps;
// a finger that was down is let go as a touch cancel would be, seen by the first frame after the resume; the
// output is suspended and the store flushed once. The game resumes only when every reason is taken back,
// and carries on exactly one frame further.
TEST(Runtime, APauseStopsEverythingUntilItsLastReasonIsTakenBack) {
  auto store = std::make_unique<FlushCountingStore>();
  FlushCountingStore& flushes = *store;
  SettingsStore::SetCurrent(std::move(store));
  Runtime runtime(RuntimeOptions{.clips = &test::SharedClips()});
  World& world = runtime.world();
  MoverWithALoop moving(runtime);
  GameObject* mover = moving.mover;
  auto& output = dynamic_cast<NullAudioBackend&>(runtime.audio().Backend());

  Input::FeedDown(100, 100);
  runtime.Step(kDt);
  ASSERT_TRUE(Input::GetMouseButton());
  const double time = world.time().time;
  const float x = mover->position().x;
  const double heard = output.Voices().at(0).position;

  runtime.Pause(PauseReason::Hidden);
  runtime.Pause(PauseReason::Command);
  for (int i = 0; i < 50; ++i) runtime.Step(0.25f);
  EXPECT_TRUE(runtime.paused());
  EXPECT_EQ(world.time().time, time);
  EXPECT_EQ(mover->position().x, x);
  EXPECT_EQ(output.Voices().at(0).position, heard);
  EXPECT_TRUE(output.suspended());
  EXPECT_EQ(flushes.flushes, 1);

  runtime.Resume(PauseReason::Hidden);
  runtime.Step(kDt);
  EXPECT_TRUE(runtime.paused());
  EXPECT_EQ(world.time().time, time);
  runtime.Resume(PauseReason::Command);
  EXPECT_FALSE(runtime.paused());
  EXPECT_FALSE(output.suspended());
  EXPECT_EQ(runtime.resumeCount(), 1u);

  runtime.Step(kDt);
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_NEAR(world.time().time, time + kDt, 1e-9);
  EXPECT_GT(mover->position().x, x);
  EXPECT_GT(output.Voices().at(0).position, heard);
  SettingsStore::SetCurrent(std::make_unique<MemoryStore>());
}

}  // namespace
}  // namespace cc
