// Monkey: a quick, careless finger for --monkey that plays level after level, and the checks of the game's
// invariants after every frame (also on their own, for --replay). The finger drives the pointer through the
// shells' path (PrimaryPointer, then Input::Feed): touches mostly, the mouse now and then. Before every
// frame it may press and drag (two times in three along a chain that can be sent off, else through
// neighbours and non-neighbours; at a normal speed, slowly or in flicks, straight or curved, steady or
// trembling, now and then lifted mid-swipe), hold, tap over zero to six frames, press a control and slide
// off, press elsewhere and lift on a control, leave the screen, put down a second finger, have a touch
// cancelled, pause, send the app into the background and back, stall a frame (0.1 to 1 s), turn or resize the
// screen, change the safe insets, or have the app killed and started again on the same store. Frame times are
// otherwise 1/120 to 1/30 s. A board waiting for a move draws more drags; a panel or the result screen,
// mostly taps on the controls it offers. With chain by tapping on, it also plays chains by taps, car by car.
// The first broken invariant ends the run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/PrimaryPointer.h"
#include "base/Random.h"
#include "core/Object.h"

namespace cc {

class World;
class CarMovement;

class Monkey {
 public:
  // plays: false checks only (a replay feeds the input).
  Monkey(World& world, uint64_t seed, bool plays = true);
  ~Monkey();

  // Feeds the pointer for the frame about to run and returns its frame time.
  float BeforeFrame();
  // Checks the invariants after the frame; false once one is broken (see failure()).
  bool AfterFrame();

  // Headless, the monkey also turns and resizes the screen and has the app killed and relaunched: it asks
  // for that at a random frame, and the app tells it of the new world. The store must then hold what it
  // held at the kill.
  void SetHeadless(bool headless) { headless_ = headless; }
  bool WantsRelaunch() const { return relaunch_; }
  // Asked once per loop frame: whether the app is in the background now (the game is paused meanwhile).
  bool Away();
  void Killed();  // just before the app goes: what the store holds then is what it must hold after
  void Relaunched(World& world);

  const std::string& failure() const { return failure_; }
  long long actions() const { return actions_; }
  int levelsEnded() const { return levelsEnded_; }
  // "N actions, N levels ended, S s of game time; ..." with the counts of each kind of rough handling
  // (earlier: game time of the runs before the last relaunch).
  std::string Summary(double earlier = 0) const;

 private:
  struct Watch;
  static constexpr long kSecondFinger = 1 << 20;
  void Act();
  void Finger();
  Vector2 AnyPoint();
  void Down(Vector2 p);
  void MoveTo(Vector2 p);
  void Up();
  bool Fail(const std::string& invariant, const std::string& detail);
  // The checks of one frame, each false once it failed.
  bool ReadLog();
  bool ReadAnalytics();
  bool CheckCoins(bool newScene);
  bool CheckRank();
  bool CheckSendOff();
  bool CheckRelaunch();

  World* world_;
  RandomGenerator rng_;
  bool plays_;
  PrimaryPointer pointer_;
  float dt_ = 1.0f / 60.0f;
  float hitch_ = 0;
  double nextDtChange_ = 0;
  double busyUntil_ = 0;  // game time until which the finger does nothing new
  double resizeAt_ = 1e300;
  bool down_ = false;
  bool mouse_ = false;  // this gesture is the mouse's
  long touchId_ = 0;
  bool secondDown_ = false;
  bool flick_ = false;
  bool slow_ = false;  // 2 to 10 px a frame
  float tremor_ = 0;
  int liftAfter_ = -1;  // lift once this many points are left to glide through (mid-swipe)
  int holdFrames_ = 0;  // frames a tap still holds
  int awayFrames_ = 0;  // loop frames the app still spends in the background
  Vector2 at_;
  std::vector<Vector2> path_;  // points still to glide through while held
  std::vector<Vector2> taps_;  // points still to tap, one a frame (chain by tapping)
  double releaseAt_ = 0;
  bool headless_ = false;  // screen changes and relaunches only where no window or page would fight them
  bool relaunch_ = false;
  std::map<std::string, std::string> savedAtKill_;  // the store's values when the app was killed
  bool relaunchToCheck_ = false;
  std::vector<std::pair<Ref<CarMovement>, double>> leaving_;  // cars driving off, since when
  long long actions_ = 0;
  int levelsEnded_ = 0;
  struct Tally {
    int secondFingers = 0, cancels = 0, flicks = 0, hitches = 0, resizes = 0, insets = 0, relaunches = 0,
        aways = 0;
  } tally_;
  uint64_t logSeen_ = 0;    // diagnostic lines read so far
  int paidGift_ = 1 << 30;  // the best gift rank paid for so far
  uint64_t analyticsSeen_ = 0;
  std::string openLevel_;  // the analytics level started and not yet completed or failed
  int spent_ = 0;          // coins a purchase reported this frame
  int rank_ = 0;           // the stored rank last seen (0: none yet)
  int resetsSeen_ = 0;     // times progress was reset
  std::string failure_;
  Watch* w_;
};

}  // namespace cc
