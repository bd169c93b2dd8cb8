#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/Tweens.h"
#include "fx/SoundManager.h"
#include "physics/Physics.h"
#include "render/ParticleSystem.h"
#include "support/CarTestKit.h"

namespace cc::test {
namespace {

// Lowest z the car object reaches while `seconds` run.
float LowestZ(GameRig& rig, GameObject* o, float seconds) {
  // Starts from the present position, so a car that never moves returns its resting z. Sampling
  // after every frame catches the turning point of a shove to within one frame.
  float low = o->position().z;
  const double until = rig.Now() + seconds;
  while (rig.Now() < until) {
    rig.Frames(1);
    low = std::min(low, o->position().z);
  }
  return low;
}

// The mirror of LowestZ, for shoves with direction +1, which raise z.
float HighestZ(GameRig& rig, GameObject* o, float seconds) {
  float high = o->position().z;
  const double until = rig.Now() + seconds;
  while (rig.Now() < until) {
    rig.Frames(1);
    high = std::max(high, o->position().z);
  }
  return high;
}

// A column of two cells: `resting` sits on the lower one; `mover` comes down from two cells up into the
// cell just above it, the way refill slides a car into a gap.
struct Column : CarBoard {
  // All three cells share a column, so a slide from high to gap runs along z only and ends next to
  // the resting car without entering its cell.
  GridData* low = AddCell(0, 0);
  GridData* gap = AddCell(0, 1);
  GridData* high = AddCell(0, 2);
  CarMovement* resting = PlaceCar(low);
  CarMovement* mover = PlaceCar(high, 2);

  Column() { Frames(2); }  // first frames: the cars settle their sound and bump memory

  void Slide() {
    // The cells' records are switched by hand before the move starts, so the mover is never listed
    // on two cells. The task is not awaited; it advances with the frames the test runs afterwards,
    // which lets a test watch the slide.
    high->carOnGrid.Reset();
    gap->carOnGrid = mover;
    mover->MoveCarOnOtherGrid(gap, false).Forget();
  }
  // Unlike Slide, this runs 0.8 s itself, so the mover has come to rest on the upper cell before
  // the next slide begins.
  void SendBack() {
    gap->carOnGrid.Reset();
    high->carOnGrid = mover;
    mover->MoveCarOnOtherGrid(high, false).Forget();
    Run(0.8f);
  }
  // Counts since the board was built, so the tests compare running totals: 1 after the first bump,
  // 2 after the second.
  int Clanks() const { return static_cast<int>(SoundsOf("otherAudioSource", "carMetalImpactSounds").size()); }
};

TEST(CarImpacts, ASlideIntoTheCellAboveBumpsTheRestingCarOnceWithClankSparksAndASadFace) {
  Column c;
  c.Slide();
  const float lowest = LowestZ(c, c.resting->gameObject(), 0.4f);

  ASSERT_EQ(c.Clanks(), 1) << "the physics must report the kinematic mover touching the resting car";
  EXPECT_FLOAT_EQ(c.SoundsOf("otherAudioSource", "carMetalImpactSounds")[0].volumeScale, 0.15f);
  // Shoved one unit away from the mover (which is higher up in z), then back on its cell.
  EXPECT_NEAR(lowest, -1.0f, 0.02f);
  // Together with the 0.4 s above this leaves 0.7 s for the shove to finish and the mover to
  // arrive.
  c.Run(0.3f);
  EXPECT_FLOAT_EQ(c.resting->gameObject()->position().z, 0.0f);
  EXPECT_TRUE(CarBoard::IsSadEmojiShowing(c.resting));
  // The memory belongs to the touched car and holds the mover's game object. A single entry also
  // shows that a contact lasting several frames counts once.
  ASSERT_EQ(c.resting->collidedCars.size(), 1u);
  EXPECT_EQ(c.resting->collidedCars[0].get(), c.mover->gameObject());
  // The mover itself is never shoved: only its tween moves it, and it ends on its cell.
  EXPECT_FLOAT_EQ(c.mover->gameObject()->position().z, 9.0f);
}

TEST(CarImpacts, TheSameMoverBumpsAgainOnlyAfterTheResetThatFollowsARefill) {
  Column c;
  c.Slide();
  c.Run(0.8f);
  ASSERT_EQ(c.Clanks(), 1);

  // Driving away does not clear the memory, so the second slide touches the car again without a
  // clank.
  c.SendBack();
  c.Slide();
  c.Run(0.8f);
  EXPECT_EQ(c.Clanks(), 1) << "one bump per moving car between two resets";

  c.SendBack();
  // The reset goes to the resting car, because its list is the one that refuses the mover. It
  // comes after the way back, so nothing from that trip can be left in the list when the third
  // slide starts.
  c.resting->ResetCollidedCars();
  c.Slide();
  c.Run(0.8f);
  EXPECT_EQ(c.Clanks(), 2);
}

TEST(CarImpacts, ACarsFirstFrameEmptiesItsBumpMemory) {
  // A car's first frame empties its memory: a car cloned from a template that had bumped starts clean.
  Column c;
  c.Slide();
  c.Run(0.8f);
  ASSERT_EQ(c.resting->collidedCars.size(), 1u);
  // The copy is placed at x = 40, far from the column, so no contact can refill its list during
  // the single frame it gets.
  GameObject* copy = c.world->Instantiate(c.resting->gameObject(), {40, 0, 0}, Quaternion::Identity());
  c.Frames(1);
  EXPECT_TRUE(copy->GetComponent<CarMovement>()->collidedCars.empty());
}

// Every way a touch can be refused; in each, nothing at all may happen to the touched car.
struct Refusal {
  const char* name;
  std::function<void(CarBoard&, CarMovement* touched, CarMovement* mover)> arrange;
};

class CarImpactRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(CarImpactRefusals, LeaveTheTouchedCarUntouched) {
  CarBoard b;
  GridData* cell = b.AddCell(0, 0);
  GridData* other = b.AddCell(1, 0);
  CarMovement* touched = b.PlaceCar(cell);
  CarMovement* mover = b.PlaceCar(other);
  b.Frames(2);
  // Arranged only after the first frames, since those would empty the memory that the last case
  // fills.
  GetParam().arrange(b, touched, mover);
  // Taken after the arrangement, because one case makes a real bump there: it starts with a memory
  // of 1 and a clank already counted, and neither may grow.
  const size_t memory = touched->collidedCars.size();
  const int sparks = b.CountRoots("Sparks(Clone)");
  const int clanks = static_cast<int>(b.SoundsOf("otherAudioSource", "carMetalImpactSounds").size());
  const Vector3 at = touched->gameObject()->position();

  // Direction +1 would push the car up in z, so the highest z is the one to watch. An accepted
  // touch would peak near 1 instead of staying at the start.
  touched->OnCollisionImpact(1, mover->gameObject(), {4.5f, 0, 0}).Forget();
  const float highest = HighestZ(b, touched->gameObject(), 0.4f);

  EXPECT_EQ(touched->collidedCars.size(), memory);
  EXPECT_EQ(b.CountRoots("Sparks(Clone)"), sparks);
  EXPECT_EQ(static_cast<int>(b.SoundsOf("otherAudioSource", "carMetalImpactSounds").size()), clanks);
  EXPECT_FALSE(CarBoard::IsSadEmojiShowing(touched));
  EXPECT_FLOAT_EQ(highest, at.z);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarImpactRefusals,
    ::testing::Values(
        Refusal{
            "CellInTheChainUnderTheFinger",
            [](CarBoard& b, CarMovement* t, CarMovement*) { b.handler->selectedGrids = {t->referenceGrid}; }},
        Refusal{"CellInTheChainBeingResolved",
                [](CarBoard& b, CarMovement* t, CarMovement* m) {
                  // Here the touched car is second in the chain, while the case above has it
                  // alone, so its place in the list must not matter.
                  b.handler->selectedGrids = {m->referenceGrid, t->referenceGrid};
                }},
        Refusal{"TouchedCarIsMoving", [](CarBoard&, CarMovement* t, CarMovement*) { t->carIsMoving = true; }},
        Refusal{"TouchedCarIsLeaving",
                [](CarBoard&, CarMovement* t, CarMovement*) { t->isMovingAway = true; }},
        Refusal{"TouchedCarHasNoCell", [](CarBoard&, CarMovement* t, CarMovement*) { t->OnEmptyGrid(); }},
        Refusal{"SameMoverAlreadyBumpedIt",
                [](CarBoard& b, CarMovement* t, CarMovement* m) {
                  // A real bump fills the memory, and 0.5 s lets the shove end. The face is then
                  // switched off by hand, so a sad face seen later could only come from the second
                  // touch.
                  t->OnCollisionImpact(1, m->gameObject(), {4.5f, 0, 0}).Forget();
                  b.Run(0.5f);
                  t->carReferences->emojiManager->DeactiveEmoji();
                  b.Run(0.6f);
                }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(CarImpacts, TwoDifferentMoversShoveTwiceEachWithItsOwnClankAndSparksButOneFace) {
  CarBoard b;
  CarMovement* touched = b.PlaceCar(b.AddCell(0, 0));
  CarMovement* first = b.PlaceCar(b.AddCell(1, 0));
  CarMovement* second = b.PlaceCar(b.AddCell(-1, 0));
  b.Frames(2);
  EmojiManager* face = touched->carReferences->emojiManager.get();

  touched->OnCollisionImpact(-1, first->gameObject(), {4.5f, 0, 0}).Forget();
  b.Run(0.05f);  // halfway through the first shove
  // Remembers which face came up, so the end of the test can tell that same face staying on from
  // another one taking its place.
  GameObject* shown = nullptr;
  for (auto& e : face->loseEmojis)
    if (e->activeSelf()) shown = e.get();
  ASSERT_NE(shown, nullptr);
  // A z below 0 shows the first shove is still under way when the second one arrives.
  EXPECT_LT(touched->gameObject()->position().z, 0.0f);
  // Accepted in the middle of a shove because the memory is kept per mover, and this one is new to
  // the car.
  touched->OnCollisionImpact(+1, second->gameObject(), {-4.5f, 0, 0}).Forget();
  b.Frames(1);

  EXPECT_EQ(b.SoundsOf("otherAudioSource", "carMetalImpactSounds").size(), 2u);
  EXPECT_EQ(b.CountRoots("Sparks(Clone)"), 2);
  EXPECT_EQ(touched->collidedCars.size(), 2u);
  int faces = 0;
  for (auto& e : face->loseEmojis) faces += e->activeSelf() ? 1 : 0;
  EXPECT_EQ(faces, 1);
  EXPECT_TRUE(shown->activeSelf()) << "a showing face is not replaced";
  b.Run(0.3f);
  // The second shove must return to the cell and not to where it began. Had it taken a halfway
  // point such as z = -0.5 as home, the car would end off its cell.
  EXPECT_FLOAT_EQ(touched->gameObject()->position().z, 0.0f);
}

// The board opens its gate only once no car is bumping: a car must not read as done while a later bump still
// carries it.
TEST(CarImpacts, ABumpThatComesWhileAnotherPlaysKeepsTheCarBumpingUntilItIsHome) {
  CarBoard b;
  CarMovement* touched = b.PlaceCar(b.AddCell(0, 0));
  CarMovement* first = b.PlaceCar(b.AddCell(1, 0));
  CarMovement* second = b.PlaceCar(b.AddCell(-1, 0));
  b.Frames(2);
  touched->OnCollisionImpact(-1, first->gameObject(), {4.5f, 0, 0}).Forget();
  b.Run(0.15f);  // the first is on its way back
  touched->OnCollisionImpact(+1, second->gameObject(), {-4.5f, 0, 0}).Forget();
  for (int f = 0; touched->bumping() && f < 240; ++f) b.Frames(1);
  EXPECT_FALSE(touched->bumping()) << "the bumps never ended";
  // Done bumping, the car stays on its cell.
  for (int f = 0; f < 40; ++f, b.Frames(1))
    ASSERT_FLOAT_EQ(touched->gameObject()->position().z, 0.0f) << f << " frames after the bumps ended";
}

// The contact rule on the moving car: which way the touched car is shoved, and who may shove at all.
struct Contact {
  const char* name;
  float moverZ;     // the mover's z, the touched car resting at z = 0
  bool moving;      // the mover's carIsMoving
  const char* tag;  // the touched object's tag
  float shove;      // expected extreme z of the touched car (0: never moves)
};

class CarContactRule : public ::testing::TestWithParam<Contact> {};

TEST_P(CarContactRule, ShovesAwayFromTheMoverAlongZOnly) {
  const Contact& k = GetParam();
  CarBoard b;
  CarMovement* touched = b.PlaceCar(b.AddCell(0, 0));
  CarMovement* mover = b.PlaceCar(b.AddCell(1, 0));
  b.Frames(2);
  // The mover also stands 4 units aside in x, so a shove along the line between the two cars would
  // show up as sideways movement.
  mover->gameObject()->SetPosition({4, 0, k.moverZ});
  mover->carIsMoving = k.moving;
  touched->gameObject()->SetTag(k.tag);

  // The collision is built by hand as the mover would receive it: it names the touched car, with
  // the contact at (2, 1, 0.5). The tag and carIsMoving are set beforehand, so each row decides
  // the outcome.
  Collision hit{touched->gameObject(), touched->gameObject()->GetComponent<Collider>(), {2, 1, 0.5f}, {}};
  mover->OnCollisionEnter(hit);
  float extreme = 0, sideways = 0;
  for (int i = 0; i < 30; ++i) {
    b.Frames(1);
    Vector3 p = touched->gameObject()->position();
    // Compares sizes but stores the signed value, so a shove down comes out as -1 and a shove up
    // as 1.
    if (std::fabs(p.z) > std::fabs(extreme)) extreme = p.z;
    sideways = std::max(sideways, std::fabs(p.x) + std::fabs(p.y));
  }
  EXPECT_NEAR(extreme, k.shove, 0.02f);
  // Compared exactly: x and y must not change at all, not even by a rounding error.
  EXPECT_EQ(sideways, 0.0f);
  if (k.shove != 0) {
    std::vector<GameObject*> sparks = b.Roots("Sparks(Clone)");
    ASSERT_EQ(sparks.size(), 1u);
    // At the contact's x and z, at a fixed height, unparented and upright.
    ExpectNear(sparks[0]->position(), {2, 1.5f, 0.5f}, 1e-5f);
    EXPECT_EQ(sparks[0]->rotation(), Quaternion::Identity());
  }
}

// The level row settles the tie: only a mover with the greater z shoves down, while equal or lower
// z shoves up.
INSTANTIATE_TEST_SUITE_P(Cases, CarContactRule,
                         ::testing::Values(Contact{"MoverAboveShovesDown", 3, true, "Car", -1},
                                           Contact{"MoverBelowShovesUp", -3, true, "Car", 1},
                                           Contact{"LevelMoverShovesTowardPositiveZ", 0, true, "Car", 1},
                                           Contact{"ARestingCarShovesNothing", 3, false, "Car", 0},
                                           Contact{"SomethingNotTaggedCarIsIgnored", 3, true, "Untagged", 0}),
                         [](const ::testing::TestParamInfo<Contact>& info) {
                           return std::string(info.param.name);
                         });

TEST(CarImpacts, SparksCarryTheCarsColourAndRemoveThemselvesOnceTheirParticlesAreDone) {
  CarBoard b;
  CarMovement* touched = b.PlaceCar(b.AddCell(0, 0), 4);
  CarMovement* mover = b.PlaceCar(b.AddCell(1, 0));
  b.Frames(2);
  // Counted before the bump, so the equality at the end covers whatever the bump creates, not only
  // the sparks.
  const int objects = b.world->ObjectCount();

  touched->OnCollisionImpact(1, mover->gameObject(), {4.5f, 0, 0}).Forget();
  std::vector<GameObject*> sparks = b.Roots("Sparks(Clone)");
  ASSERT_EQ(sparks.size(), 1u);
  float longest = 0;
  // The argument true includes inactive children, so no particle system is left out of the colour
  // check or the longest run.
  for (ParticleSystem* ps : sparks[0]->GetComponentsInChildren<ParticleSystem>(true)) {
    EXPECT_EQ(ps->startColor, b.content.carColors[4].ToColor());
    longest = std::max(longest, ps->LongestRun());
  }
  ASSERT_GT(longest, 0.0f);
  // Stops 0.02 s short of the longest run, when the sparks must still exist. The next 0.2 s take
  // the clock 0.18 s past it, when they must be gone.
  b.Run(longest - 0.02f);
  ASSERT_EQ(b.CountRoots("Sparks(Clone)"), 1) << "not cut off while a particle may still fly";
  b.Run(0.2f);
  EXPECT_EQ(b.CountRoots("Sparks(Clone)"), 0);
  b.Run(2.6f);  // the face has come and gone as well
  EXPECT_EQ(b.world->ObjectCount(), objects);
}

TEST(CarImpacts, ARefusedCarLurchesOneUnitAlongItsFacingAndBackInATenthOfASecondEachWay) {
  CarBoard b;
  CarMovement* car = b.PlaceCar(b.AddCell(0, 0));
  b.Frames(2);
  GameObject* o = car->gameObject();
  o->SetRotation(Quaternion::Euler(0, 90, 0));  // turned along the chain, towards +x
  const double start = b.Now();

  // The task is kept, not forgotten, so its completion can be timed. The loop's one second limit
  // ends the test if it never completes.
  Task lurch = car->WrongConnectionImpact();
  float farthest = 0;
  double peakTime = 0;
  while (!lurch.IsCompleted() && b.Now() - start < 1) {
    b.Frames(1);
    Vector3 p = o->position();
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Strictly greater, so the time kept is that of the first frame at the peak.
    if (p.x > farthest) {
      farthest = p.x;
      peakTime = b.Now() - start;
    }
  }
  ASSERT_TRUE(lurch.IsCompleted());
  EXPECT_NEAR(farthest, 1.0f, 1e-4f);
  EXPECT_NEAR(peakTime, 0.1, kDt + 1e-6);
  // Each leg can end up to one frame late because positions change once per frame, hence one frame
  // of tolerance for the peak and two for the whole lurch.
  EXPECT_NEAR(b.Now() - start, 0.2, 2 * kDt + 1e-6);
  ExpectNear(o->position(), {0, 0, 0}, 1e-5f);
  auto sounds = b.SoundsOf("otherAudioSource", "wrongCarSelectionSound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_FLOAT_EQ(sounds[0].volumeScale, 0.25f);
}

// A reload of the level stops every tween where it is (the reset of progress reloads it mid-play): whatever
// the car was doing, it is left resting on its own cell, not part-way.
struct StoppedMotion {
  const char* name;
  float after;  // seconds into the motion when the tweens stop
  std::function<Task(CarBoard&, CarMovement*, GridData* above)> start;
};

class CarMotionStoppedPartWay : public ::testing::TestWithParam<StoppedMotion> {};

TEST_P(CarMotionStoppedPartWay, LeavesTheCarOnItsCell) {
  const StoppedMotion& k = GetParam();
  CarBoard b;
  GridData* home = b.AddCell(0, 0);
  GridData* above = b.AddCell(0, 1);
  CarMovement* car = b.PlaceCar(home);
  b.Frames(2);
  GameObject* o = car->gameObject();
  const Vector3 cell = home->gameObject()->position();
  Task motion = k.start(b, car, above);
  b.Run(k.after);
  ASSERT_GT(Vector3::Distance(o->position(), cell), 0.2f) << "stopped part-way";

  Tweens::KillAll();
  for (int f = 0; f < 60 && !motion.IsCompleted(); ++f) b.Frames(1);
  ASSERT_TRUE(motion.IsCompleted()) << "half a second after the stop";
  EXPECT_FALSE(car->carIsMoving);
  for (int f = 0; f < 30; ++f, b.Frames(1))
    ASSERT_EQ(o->position(), cell) << f << " frames after the stop, at " << o->position().x << ", "
                                   << o->position().z;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarMotionStoppedPartWay,
    ::testing::Values(
        StoppedMotion{"LurchOnItsWayOut", 0.05f,
                      [](CarBoard&, CarMovement* car, GridData*) { return car->WrongConnectionImpact(); }},
        StoppedMotion{"LurchOnItsWayBack", 0.14f,
                      [](CarBoard&, CarMovement* car, GridData*) { return car->WrongConnectionImpact(); }},
        StoppedMotion{"RefillSlide", 0.05f,
                      [](CarBoard&, CarMovement* car, GridData* above) {
                        // The car comes down from the cell above into its own.
                        car->gameObject()->SetPosition(above->gameObject()->position());
                        return car->MoveCarOnOtherGrid(car->referenceGrid.get(), false);
                      }},
        StoppedMotion{"ShuffleGlide", 0.05f,
                      [](CarBoard&, CarMovement* car, GridData*) {
                        car->gameObject()->SetPosition(car->startPosition + Vector3{6, 0, 3});
                        return car->ShuffleCarToOtherGrid();
                      }}),
    [](const ::testing::TestParamInfo<StoppedMotion>& info) { return std::string(info.param.name); });

// A car's sources keep their own levels; impacts and refusals are heard at them, and not at all while the
// sound switch is off.
class CarOneShotVolume : public ::testing::TestWithParam<int> {};

TEST_P(CarOneShotVolume, IsSilentWithSoundOff) {
  const int setting = GetParam();
  CarBoard b(setting);
  const float templateVolume = b.carTemplate->GetComponent<CarMovement>()->otherAudioSource->volume();
  ASSERT_GT(templateVolume, 0.0f);
  CarMovement* car = b.PlaceCar(b.AddCell(0, 0));
  b.Frames(1);
  SoundManager::MuteAll(setting == 0);
  EXPECT_FLOAT_EQ(car->otherAudioSource->volume(), templateVolume);
  EXPECT_FLOAT_EQ(car->engineAudioSource->volume(), CarMovement::kEngineVolume);
  car->WrongConnectionImpact().Forget();
  auto sounds = b.SoundsOf("otherAudioSource", "wrongCarSelectionSound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_FLOAT_EQ(sounds[0].volume, setting > 0 ? templateVolume * 0.25f : 0.0f);
  SoundManager::MuteAll(false);
}

INSTANTIATE_TEST_SUITE_P(Settings, CarOneShotVolume, ::testing::Values(0, 1), [](const auto& info) {
  return std::string(info.param > 0 ? "SoundOn" : "SoundOff");
});

TEST(CarImpacts, JoiningTheChainPopsTheCarAndLeavingItTurnsItBackWithoutTouchingTheScale) {
  CarBoard b;
  CarMovement* car = b.PlaceCar(b.AddCell(0, 0));
  b.Frames(2);
  GameObject* o = car->gameObject();
  // The pop grows for 0.2 s and shrinks for 0.1 s, so the three waits of 0.1 s land halfway up, at
  // the top and back at 1.
  car->AnimationOnConnectCar();
  EXPECT_TRUE(car->engineAudioSource->isPlaying());
  b.Run(0.1f);
  EXPECT_NEAR(o->localScale().x, 1.075f, 0.002f);  // Linear towards 1.15 over 0.2 s
  b.Run(0.1f);
  EXPECT_NEAR(o->localScale().x, 1.15f, 0.002f);
  b.Run(0.1f);
  ExpectNear(o->localScale(), Vector3::One(), 1e-5f);

  car->PrepareCarToMove(o->position() + Vector3{9, 0, 0});  // turned towards a neighbour by routing
  car->AnimationOnConnectCar();
  b.Run(0.1f);
  // Called at about scale 1.075, halfway up. It stops the engine sound and turns the car back,
  // while the pop carries on to its own end.
  car->AnimationToNormalScale();
  EXPECT_FALSE(car->engineAudioSource->isPlaying());
  b.Run(0.5f);
  EXPECT_NEAR(Quaternion::Dot(o->rotation(), car->startRotation), 1.0f, 1e-4f);
  ExpectNear(o->localScale(), Vector3::One(), 1e-5f);  // the pop returned to 1 by itself
}

TEST(CarImpacts, ABumpStopsAPopWhereItIs) {
  CarBoard b;
  CarMovement* car = b.PlaceCar(b.AddCell(0, 0));
  CarMovement* mover = b.PlaceCar(b.AddCell(1, 0));
  b.Frames(2);
  car->AnimationOnConnectCar();
  b.Run(0.1f);
  const float popped = car->gameObject()->localScale().x;
  // Makes sure the pop was visibly under way; comparing 1 with 1 would prove nothing.
  ASSERT_GT(popped, 1.02f);
  car->OnCollisionImpact(1, mover->gameObject(), {4.5f, 0, 0}).Forget();
  b.Run(0.5f);
  // Left alone, the pop would have been back at 1 long before these 0.5 s were over, so an
  // unchanged scale means the bump ended it.
  EXPECT_FLOAT_EQ(car->gameObject()->localScale().x, popped);
}

}  // namespace
}  // namespace cc::test
