#include <algorithm>
#include <cstdio>
#include <map>

#include "audio/AudioSource.h"
#include "automation/AutoPlayer.h"
#include "automation/Automation.h"
#include "automation/Monkey.h"
#include "base/Input.h"
#include "base/Log.h"
#include "base/PrimaryPointer.h"
#include "base/Saturating.h"
#include "base/VardoSDK.h"
#include "board/BoardCover.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "core/ClipPlayer.h"
#include "core/World.h"
#include "fx/CoinMoveToTarget.h"
#include "level/GameManager.h"
#include "level/GameSettings.h"
#include "level/LevelGoalManager.h"
#include "level/SettingsKeys.h"
#include "level/UIManager.h"
#include "meta/MetaKeys.h"
#include "meta/RankUIManager.h"
#include "store/SettingsStore.h"
#include "ui/UiButton.h"
#include "ui/UiEventSystem.h"

namespace cc {

namespace {
constexpr double kSoftLockSeconds = 15;
constexpr float kAtRest = 0.05f;
constexpr double kLeaveSeconds = 5;

bool Linked(GridData* a, GridData* b) {
  for (auto& link : a->gridConnections)
    if (link.IsSet())
      for (auto& n : link->connectedGrid)
        if (n.get() == b) return true;
  return false;
}

// The game screen's own switches, there beside the board (and some over panels).
bool OnGameScreen(const std::string& control) {
  for (const char* name : {"soundButton", "vibrationButton", "hintsButton", "marksButton", "settingsButton",
                           "shuffleBoosterButton"})
    if (control == name) return true;
  return false;
}

// A press on the control's centre would reach it: no panel or dimmer lies over it.
bool Reachable(const Automation::Control& c) {
  const Button* b =
      UiEventSystem::ButtonFor(UiEventSystem::Raycast({c.screen.x, float(Screen::height()) - c.screen.y}));
  return b && b->IsInteractable();
}
}  // namespace

// What the checks remember between frames, for one level scene.
struct Monkey::Watch {
  Ref<InputHandler> board;  // a live reference: a new board may take the old one's address
  int moves = -1;           // remainingMoves as last seen
  int coins = -1;
  uint64_t sounds = 0;  // plays seen so far (the engine keeps only the recent ones)
  double wayOnSince = 0;
  int baseObjects = -1;
  bool wasRunning = false;
  bool endToCheck = false;  // the level ended; checked once its last move has played out
  // The chain the board took when the finger last lifted, the cells lit then, and the cars on every cell.
  bool released = false;
  bool chainValid = false;  // three or more linked cars of one colour with an exit, as the monkey judges it
  bool playedOut = false;   // the board began to play the released chain out
  std::vector<GridData*> lit;
  std::vector<Ref<CarMovement>> carsAtRelease;
  std::vector<int> levelsAtRelease;
  std::vector<bool> litAtRelease;
  size_t cloudsAtRelease = 0;  // clips the cloud cover had played (a shuffle plays "CloudsIn")
  size_t selectedBefore = 0;
  bool coveredBefore = false;
  bool gateBefore = false;
  // The books of the level, kept by the monkey from what it saw leave the board.
  bool booked = false;
  std::vector<int> goalsAtStart;
  std::vector<int> carsLeft;  // per car level; [0] every car
  int movesLeft = 0;          // the level's moves less one per send-off, plus what continues added
  int levelNumberAtStart = 0, levelAtStart = 0, records = 0;
  int outcome = 0;                // 1 the log said won, 2 lost
  bool resetDuringLevel = false;  // progress was reset: the keys start again
  std::vector<Ref<CoinMoveToTarget>> coinsInFlight;
};

Monkey::Monkey(World& world, uint64_t seed, bool plays)
    : world_(&world), rng_(seed ^ 0x6d6f6e6b6579ull), plays_(plays), w_(new Watch) {
  pointer_.SetListener([](const PointerEvent& e) { Input::Feed(e); });
}
Monkey::~Monkey() { delete w_; }

bool Monkey::Fail(const std::string& invariant, const std::string& detail) {
  failure_ = "monkey: invariant '" + invariant + "' broken at frame " +
             std::to_string(world_->time().frameCount) + ": " + detail;
  return false;
}

bool Monkey::Away() {
  if (awayFrames_ == 0) return false;
  awayFrames_ -= 1;
  return true;
}

void Monkey::Killed() {
  savedAtKill_.clear();
  const nlohmann::json saved = SettingsStore::Current().ToJson();
  for (auto it = saved.begin(); it != saved.end(); ++it) savedAtKill_[it.key()] = it->dump();
}

void Monkey::Relaunched(World& world) {
  leaving_.clear();
  // A new process: nothing of the old one's finger, timers or scene is left; the gifts paid and the rank
  // are kept in the store, so their checks go on.
  world_ = &world;
  relaunch_ = false;
  relaunchToCheck_ = true;
  tally_.relaunches += 1;
  const int coins = w_->coins;
  *w_ = Watch{};
  w_->coins = coins;
  openLevel_.clear();  // the killed level sends no end
  pointer_ = PrimaryPointer{};
  pointer_.SetListener([](const PointerEvent& e) { Input::Feed(e); });
  down_ = secondDown_ = false;
  path_.clear();
  busyUntil_ = nextDtChange_ = releaseAt_ = 0;
  resizeAt_ = 1e300;
  holdFrames_ = 0;
}

bool Monkey::CheckRelaunch() {
  if (!relaunchToCheck_) return true;
  relaunchToCheck_ = false;
  const nlohmann::json now = SettingsStore::Current().ToJson();
  for (const auto& [key, value] : savedAtKill_) {
    const std::string after = now.contains(key) ? now[key].dump() : "nothing";
    if (after != value)
      return Fail("nothing saved goes back at a relaunch",
                  key + " was " + value + " at the kill, " + after + " after");
  }
  return true;
}

std::string Monkey::Summary(double earlier) const {
  char text[256];
  std::snprintf(
      text, sizeof text,
      "%lld actions, %d levels ended, %.1f s of game time; %d second fingers, %d cancels, %d flick frames, "
      "%d hitches, %d resizes, %d inset changes, %d relaunches, %d times away",
      actions_, levelsEnded_, earlier + world_->time().time, tally_.secondFingers, tally_.cancels,
      tally_.flicks, tally_.hitches, tally_.resizes, tally_.insets, tally_.relaunches, tally_.aways);
  return text;
}

// ---------------------------------------------------------------------------------------------------------
// The finger: touches (now and then the mouse) through the shells' pointer path

Vector2 Monkey::AnyPoint() {
  return {rng_.Range(0.0f, float(Screen::width())), rng_.Range(0.0f, float(Screen::height()))};
}

void Monkey::Down(Vector2 p) {
  at_ = p;
  down_ = true;
  if (mouse_) {
    pointer_.MouseMove(p);
    pointer_.MouseDown(p);
  } else {
    touchId_ += 1;
    pointer_.TouchStart(touchId_, p);
  }
}

void Monkey::MoveTo(Vector2 p) {
  at_ = p;
  if (mouse_)
    pointer_.MouseMove(p);
  else
    pointer_.TouchMove(touchId_, p);
}

void Monkey::Up() {
  down_ = false;
  path_.clear();
  if (mouse_)
    pointer_.MouseUp(at_);
  else
    pointer_.TouchEnd(touchId_, at_);
}

void Monkey::Act() {
  const double now = world_->time().unscaledTime;  // runs on while the game is paused
  InputHandler* h = InputHandler::instance;
  auto cellPoint = [&](int i) -> Vector2 {
    auto p = Automation::CellScreenPoint(i);
    Vector2 jitter{rng_.Range(-40.0f, 40.0f), rng_.Range(-40.0f, 40.0f)};
    return p ? *p + jitter : AnyPoint();
  };
  std::vector<Automation::Control> shown;
  for (auto& c : Automation::Controls())
    if (c.visible) shown.push_back(c);
  // The settings panel and the collection of faces hold many controls and one way out: leave them often
  // enough to keep playing.
  for (const char* out : {"settingsCloseButton", "facesDoneButton"})
    if (std::any_of(shown.begin(), shown.end(), [&](auto& c) { return c.name == out; }) &&
        rng_.Range(0, 3) == 0)
      std::erase_if(shown, [&](const Automation::Control& c) { return c.name != out; });
  // A panel or the result screen waits for the player: facing one, a player mostly presses one of its
  // controls (those a press would reach, not those under its dimmer) rather than the board behind it.
  std::vector<Automation::Control> offered;
  for (auto& c : shown)
    if (c.interactable && !OnGameScreen(c.name) && Reachable(c)) offered.push_back(c);
  const bool facing = !offered.empty() && rng_.Range(0, 4) > 0;
  if (facing) shown = offered;
  auto controlPoint = [&]() -> Vector2 {
    if (shown.empty()) return AnyPoint();
    const float off = rng_.Range(0, 3) == 0 ? rng_.Range(0.0f, 35.0f) : 0.0f;  // off the centre now and then
    return shown[rng_.Range(0, static_cast<int>(shown.size()))].screen +
           Vector2{rng_.Range(-off, off), rng_.Range(-off, off)};
  };
  const int cells = h ? static_cast<int>(h->gridDatas.size()) : 0;
  // A board waiting for a move draws the player to it: then half the gestures are drags.
  const bool ready = h && InputHandler::canControl && !BoardCover::Any() && !h->resolving();
  const int roll = facing ? 160 : ready && rng_.Range(0, 2) == 0 ? 0 : rng_.Range(0, 400);
  actions_ += 1;
  // Each gesture: touch mostly, the mouse one time in five; a normal speed, a slow finger, or a flick over
  // 150 px a frame.
  mouse_ = rng_.Range(0, 5) == 0;
  flick_ = rng_.Range(0, 7) == 0;
  slow_ = !flick_ && rng_.Range(0, 6) == 0;
  tremor_ = rng_.Range(0, 4) == 0 ? rng_.Range(2.0f, 10.0f) : 0.0f;
  liftAfter_ = -1;
  holdFrames_ = 0;
  if (roll < 160 && cells > 0) {
    // A press and a drag: often along a chain that would be sent off (now and then cut short or run on
    // into a cell it does not join), otherwise through neighbours mostly, sometimes anywhere.
    std::vector<int> route;
    if (rng_.Range(0, 3) > 0) {
      std::vector<int> goals;
      if (LevelGoalManager* gm = LevelGoalManager::instance)
        goals.assign(gm->carColorsRequired.begin(), gm->carColorsRequired.end());
      route = AutoPlayer::ChooseChain(AutoPlayer::Look(*h), goals);
    }
    if (!route.empty()) {
      if (rng_.Range(0, 5) == 0)
        route.resize(static_cast<size_t>(rng_.Range(1, static_cast<int>(route.size()) + 1)));
      if (rng_.Range(0, 6) == 0) route.push_back(rng_.Range(0, cells));
    } else {
      int cell = rng_.Range(0, cells);
      route.push_back(cell);
      const int steps = rng_.Range(0, 7);
      for (int k = 0; k < steps; ++k) {
        std::vector<int> next;
        GridData* g = h->gridDatas[cell].get();
        for (int j = 0; j < cells; ++j)
          if (Linked(g, h->gridDatas[j].get())) next.push_back(j);
        cell = (!next.empty() && rng_.Range(0, 10) < 8) ? next[rng_.Range(0, static_cast<int>(next.size()))]
                                                        : rng_.Range(0, cells);
        route.push_back(cell);
      }
    }
    if (InputHandler::tapToChain && rng_.Range(0, 2) == 0) {
      // Chain by tapping: a tap on each car of the route and, mostly, one more on its last car.
      for (int cell : route) taps_.push_back(cellPoint(cell));
      if (rng_.Range(0, 4) > 0) taps_.push_back(cellPoint(route.back()));
      return;
    }
    Down(cellPoint(route[0]));
    Vector2 from = at_;
    const bool curve = rng_.Range(0, 4) == 0;
    for (size_t k = 1; k < route.size(); ++k) {
      Vector2 to = cellPoint(route[k]);
      if (curve) {  // a bow out to one side between the cells
        Vector2 d = to - from;
        Vector2 side{-d.y, d.x};
        const float bulge = rng_.Range(-0.6f, 0.6f);
        path_.push_back(from + d * 0.5f + side * bulge);
      }
      path_.push_back(to);
      from = to;
    }
    if (rng_.Range(0, 10) == 0 && !path_.empty()) liftAfter_ = rng_.Range(0, static_cast<int>(path_.size()));
    releaseAt_ = now + rng_.Range(0.05f, rng_.Range(0, 10) == 0 ? 4.0f : 1.2f);  // now and then a long hold
  } else if (roll < 232) {
    // A tap on a control on screen, or anywhere: over zero to six frames.
    Down(facing || rng_.Range(0, 3) > 0 ? controlPoint() : AnyPoint());
    holdFrames_ = rng_.Range(0, 7);
    releaseAt_ = now;
    if (holdFrames_ == 0) Up();
  } else if (roll < 252) {
    // A press on a control that slides off it before the lift.
    Down(controlPoint());
    path_.push_back(at_ + Vector2{rng_.Range(-500.0f, 500.0f), rng_.Range(-500.0f, 500.0f)});
    releaseAt_ = now;
  } else if (roll < 272) {
    // A press elsewhere, lifted on a control.
    Down(AnyPoint());
    path_.push_back(controlPoint());
    releaseAt_ = now;
  } else if (roll < 288) {
    // Off the screen: a drag that leaves it and lifts outside, or a press outside.
    const Vector2 out{
        rng_.Range(0, 2) ? -rng_.Range(1.0f, 300.0f) : float(Screen::width()) + rng_.Range(1.0f, 300.0f),
        rng_.Range(-300.0f, float(Screen::height()) + 300.0f)};
    Down(rng_.Range(0, 2) ? AnyPoint() : out);
    path_.push_back(out);
    releaseAt_ = now;
  } else if (roll < 300) {
    hitch_ = rng_.Range(0.1f, 1.0f);  // one long frame: a stall, or a frame the size of a resume
  } else if (roll < 308 && headless_) {
    // The screen turns or changes size, now or a little later (mid-move when a drag comes first).
    resizeAt_ = now + rng_.Range(0.0f, 0.6f);
  } else if (roll < 312) {
    // Another notch: the safe insets change.
    static const Screen::Insets kInsets[] = {
        {0, 0, 0, 0}, {0, 132, 0, 102}, {132, 0, 132, 63}, {0, 80, 0, 40}};
    Screen::SetSafeInsets(kInsets[rng_.Range(0, 4)]);
    tally_.insets += 1;
  } else if (roll < 314 && headless_) {
    relaunch_ = true;  // the app is killed after this frame and started again on the same store
  } else if (roll < 325) {
    awayFrames_ = rng_.Range(1, 240);  // the app goes into the background for a while (no game time passes)
    tally_.aways += 1;
  } else {
    busyUntil_ = now + rng_.Range(0.1f, rng_.Range(0, 8) == 0 ? 5.0f : 1.0f);  // a pause
  }
}

void Monkey::Finger() {
  const double now = world_->time().unscaledTime;  // runs on while the game is paused
  if (now >= resizeAt_) {
    resizeAt_ = 1e300;
    static const int kSizes[][2] = {{1080, 2340}, {1080, 1920}, {1536, 2048}, {2340, 1080}};
    const int* size = kSizes[rng_.Range(0, 4)];
    if (size[0] == Screen::width() && size[1] == Screen::height())
      Screen::SetSize(Screen::height(), Screen::width());  // the same shape turned
    else
      Screen::SetSize(size[0], size[1]);
    tally_.resizes += 1;
  }
  if (!down_) {
    if (secondDown_) {  // the other finger lifts once the first has
      pointer_.TouchEnd(kSecondFinger, at_);
      secondDown_ = false;
    }
    if (!taps_.empty()) {  // a quick tap: down now, up on the next frame
      Down(taps_.front());
      taps_.erase(taps_.begin());
      holdFrames_ = 1;
    } else if (now >= busyUntil_) {
      Act();
    }
    return;
  }
  // A second finger now and then (the game follows the first only), and a touch the system cancels.
  if (!mouse_ && !secondDown_ && rng_.Range(0, 120) == 0) {
    pointer_.TouchStart(kSecondFinger, AnyPoint());
    secondDown_ = true;
    tally_.secondFingers += 1;
  } else if (secondDown_ && rng_.Range(0, 30) == 0) {
    pointer_.TouchMove(kSecondFinger, AnyPoint());
  }
  if (!mouse_ && rng_.Range(0, 400) == 0) {
    tally_.cancels += 1;
    // The system takes the touch: as a cancel event (a lift to the game), or let go by the shell (a page
    // hidden mid-drag), after which the finger's own lift must change nothing.
    if (rng_.Range(0, 2)) pointer_.Cancel();
    Up();
    busyUntil_ = now + rng_.Range(0.0f, 0.6f);
    return;
  }
  if (mouse_ && rng_.Range(0, 60) == 0)
    pointer_.TouchMove(kSecondFinger + 1, AnyPoint());  // a stray touch event
  if (holdFrames_ > 0) {
    if (--holdFrames_ == 0) Up();
    return;
  }
  if (!path_.empty() && liftAfter_ != static_cast<int>(path_.size())) {
    // Glide a good step towards the next point each frame: a quick finger, or a flick.
    Vector2 to = path_.front();
    Vector2 d = to - at_;
    const float step = flick_  ? rng_.Range(150.0f, 400.0f)
                       : slow_ ? rng_.Range(2.0f, 10.0f)
                               : rng_.Range(20.0f, 90.0f);
    if (flick_ && step > 150) tally_.flicks += d.Length() > 150 ? 1 : 0;
    Vector2 next = d.Length() <= step ? to : at_ + d * (step / d.Length());
    if (next == to) path_.erase(path_.begin());
    if (tremor_ > 0) next = next + Vector2{rng_.Range(-tremor_, tremor_), rng_.Range(-tremor_, tremor_)};
    MoveTo(next);
    return;
  }
  if (liftAfter_ >= 0 || now >= releaseAt_) {
    Up();  // at the end of the hold, or mid-swipe
    busyUntil_ = now + rng_.Range(0.0f, 0.6f);
  } else if (tremor_ > 0) {
    MoveTo(at_ + Vector2{rng_.Range(-tremor_, tremor_), rng_.Range(-tremor_, tremor_)} * 0.3f);
  }
}

float Monkey::BeforeFrame() {
  const double now = world_->time().unscaledTime;  // runs on while the game is paused
  float dt = dt_;
  if (plays_) {
    if (now >= nextDtChange_) {
      dt_ = 1.0f / static_cast<float>(rng_.Range(30, 121));
      nextDtChange_ = now + rng_.Range(0.5f, 3.0f);
    }
    Finger();
    dt = dt_;
    if (hitch_ > 0) {
      dt = hitch_;
      hitch_ = 0;
      tally_.hitches += 1;
    }
  }
  // What the board shows before the frame, to judge what the frame did with the input.
  InputHandler* h = InputHandler::instance;
  w_->coveredBefore = BoardCover::Any();
  w_->selectedBefore = h ? h->selectedGrids.size() : 0;
  w_->gateBefore = InputHandler::canControl;
  return dt;
}

bool Monkey::AfterFrame() {
  Watch& w = *w_;
  const double now = world_->time().unscaledTime;  // runs on while the game is paused
  InputHandler* h = InputHandler::instance;
  LevelGoalManager* goals = LevelGoalManager::instance;
  GameManager* gm = GameManager::instance;
  SettingsStore& store = SettingsStore::Current();
  const bool newScene = !w.board || w.board.get() != h;
  if (newScene) {
    const int coinsBefore = w.coins;
    w = Watch{};
    w.board = h;
    w.wayOnSince = now;
    w.sounds = AudioSource::engine ? AudioSource::engine->SoundTotal() : 0;
    w.coins = coinsBefore;
  }

  // Sound off: nothing is heard.
  if (AudioSource::engine) {
    const auto& sounds = AudioSource::engine->Sounds();
    const uint64_t total = AudioSource::engine->SoundTotal(), first = total - sounds.size();
    const bool off = store.GetInt("volume", 1) == 0;
    for (uint64_t p = std::max(w.sounds, first); p < total; ++p)
      if (const SoundRecord& r = sounds[p - first]; off && r.volume > 0)
        return Fail("with sound off, nothing is heard", r.source + " played " + r.clip);
    w.sounds = total;
  }
  // "Reset progress" starts coins, gifts and the rank from the beginning again, and the level's keys.
  if (GameSettings::ResetCount() != resetsSeen_) {
    resetsSeen_ = GameSettings::ResetCount();
    w.coins = -1;
    paidGift_ = 1 << 30;
    rank_ = 0;
    openLevel_.clear();  // the level starts again
    w.resetDuringLevel = true;
  }
  if (!CheckRelaunch() || !ReadLog() || !ReadAnalytics() || !CheckCoins(newScene) || !CheckRank())
    return false;
  // Live objects stay bounded.
  const int objects = world_->ObjectCount();
  if (w.baseObjects < 0) w.baseObjects = objects;
  if (objects > 2 * w.baseObjects + 3000)
    return Fail("live objects stay bounded", std::to_string(objects) + " objects, " +
                                                 std::to_string(w.baseObjects) + " at the level's start");
  // A car that drives off has left the scene within 5 s of game time (it stands still while play is held).
  const double gameNow = world_->time().time;
  for (GameObject* root : world_->RootObjects())
    for (CarMovement* c : root->GetComponentsInChildren<CarMovement>(true))
      if (c->isMovingAway && !c->gameObject()->removalRequested() &&
          std::none_of(leaving_.begin(), leaving_.end(), [c](auto& l) { return l.first.get() == c; }))
        leaving_.emplace_back(c, gameNow);
  for (auto it = leaving_.begin(); it != leaving_.end();) {
    if (!it->first || it->first->gameObject()->removalRequested()) {
      it = leaving_.erase(it);
    } else if (gameNow - it->second > kLeaveSeconds) {
      return Fail("a car that drives off leaves within 5 s",
                  "one has been driving off since " + std::to_string(it->second) + " s");
    } else {
      ++it;
    }
  }
  // A way on within 15 s: the gate open, or a control to press.
  bool wayOn = InputHandler::canControl;
  for (auto& c : Automation::Controls()) wayOn = wayOn || (c.visible && c.interactable);
  if (wayOn) w.wayOnSince = now;
  if (now - w.wayOnSince > kSoftLockSeconds)
    return Fail("every screen offers a way on within 15 s",
                "nothing to press since " + std::to_string(w.wayOnSince) + " s");

  if (!h || !goals || !h->started() || goals->carColorsRequired.empty()) return true;
  if (!w.booked) {
    w.booked = true;
    w.goalsAtStart = goals->carColorsRequired;
    w.carsLeft.assign(w.goalsAtStart.size(), 0);
    w.movesLeft = goals->remainingMoves;
    w.moves = goals->remainingMoves;
    w.levelNumberAtStart = store.GetInt(SettingsKeys::kLevelNumber, 0);
    w.levelAtStart = goals->currentLevel;
    w.records = static_cast<int>(goals->levelGoalDatas.size());
  }
  for (size_t s = 0; s < goals->carColorsRequired.size(); ++s)
    if (goals->carColorsRequired[s] < 0)
      return Fail("a goal never goes below 0",
                  "goal " + std::to_string(s) + " is " + std::to_string(goals->carColorsRequired[s]));

  // The finger lifted this frame with a chain drawn; what the board took is read now the frame has run (its
  // physics step may still have trimmed the chain to where the finger last was).
  if (Input::GetMouseButtonUp(0) && w.selectedBefore > 0 && w.gateBefore) {
    // The release ran this frame: the chain sent off is still the board's chain (a refused one is already
    // cleared), and its cells stay lit until the cars have left.
    w.released = true;
    w.lit.clear();
    for (auto& g : h->selectedGrids) w.lit.push_back(g.get());
    w.carsAtRelease.clear();
    w.levelsAtRelease.clear();
    w.litAtRelease.clear();
    for (auto& g : h->gridDatas) {
      w.carsAtRelease.push_back(g->carOnGrid);
      w.levelsAtRelease.push_back(g->carOnGrid.IsSet() ? static_cast<int>(g->carOnGrid->carLevel) : -1);
      w.litAtRelease.push_back(g->indication() == 1);
    }
    bool exit = false, ok = w.lit.size() >= 3;
    for (size_t i = 0; ok && i < w.lit.size(); ++i) {
      exit = exit || w.lit[i]->IsExit();
      if (i > 0 && !Linked(w.lit[i - 1], w.lit[i])) ok = false;
      if (!w.lit[i]->carOnGrid.IsSet() || w.lit[i]->carOnGrid->carLevel != w.lit[0]->carOnGrid->carLevel)
        ok = false;
    }
    w.chainValid = ok && exit;
    // A refused chain is often drawn again at once.
    if (plays_ && !w.chainValid && rng_.Range(0, 2) == 0) busyUntil_ = now;
    w.playedOut =
        h->resolving();  // the board took the release (in tap mode a tap may leave the chain waiting)
    UIManager* ui = UIManager::instance;
    w.cloudsAtRelease = ui && ui->cloudAnim ? ui->cloudAnim->history().size() : 0;
  }
  // No input reaches the board while a panel covers it (covered before the frame and after it: a panel that
  // left during the frame may have let the frame's press through).
  const bool covered = w.coveredBefore && BoardCover::Any();
  if (covered && w.selectedBefore == 0 && !h->selectedGrids.empty())
    return Fail("no input reaches the board under an opaque panel", "a chain started under the panel");

  // Moves go down only while a released chain plays out; never up but for a continue.
  if (goals->remainingMoves < w.moves) {
    if (!w.released)
      return Fail("a move is spent only for a released chain", "a move went without a release");
    if (covered) return Fail("no input reaches the board under an opaque panel", "a move was spent under it");
  }
  if (goals->remainingMoves > w.moves && goals->remainingMoves > w.movesLeft)
    return Fail("moves go up only by a bought continue",
                std::to_string(w.moves) + " to " + std::to_string(goals->remainingMoves));
  w.moves = goals->remainingMoves;

  const bool running = gm && gm->gameState == GameManager::GameState::Running;
  if (w.wasRunning && !running) {
    levelsEnded_ += 1;
    w.endToCheck = true;
  }
  w.wasRunning = running;
  bool still = !h->resolving();
  // A cell still naming a car that has gone is mid-move too.
  for (auto& g : h->gridDatas)
    if (const CarMovement* car = g->carOnGrid.get();
        car && (!g->carOnGrid || car->carIsMoving || car->isMovingAway))
      still = false;
  // A paused game holds its cars wherever they were: nothing is at rest to check until it runs again.
  if (world_->time().timeScale <= 0) still = false;
  const bool idle = still && InputHandler::canControl;
  const bool levelEnd = still && w.endToCheck;
  if (!idle && !levelEnd) return true;

  // Every cell holds one car at rest on it, and there are as many cars as cells.
  int carObjects = 0;
  for (GameObject* root : world_->RootObjects())
    for (CarMovement* c : root->GetComponentsInChildren<CarMovement>(true))
      if (c->gameObject()->activeSelf() && !c->isMovingAway) ++carObjects;  // one driving off is nobody's
  for (size_t i = 0; i < h->gridDatas.size(); ++i) {
    GridData* g = h->gridDatas[i].get();
    if (!g->carOnGrid.IsSet())
      return Fail("every cell holds one car", "cell " + std::to_string(i) + " is empty");
    CarMovement* car = g->carOnGrid.get();
    if (car->referenceGrid.get() != g)
      return Fail("every cell holds one car", "cell " + std::to_string(i) + "'s car belongs elsewhere");
    if (Vector3::Distance(car->gameObject()->position(), g->gameObject()->position()) > kAtRest)
      return Fail("every car rests on its cell", "the car of cell " + std::to_string(i) + " is off its cell");
  }
  if (carObjects != static_cast<int>(h->gridDatas.size()))
    return Fail("as many car objects as cells",
                std::to_string(carObjects) + " cars on " + std::to_string(h->gridDatas.size()) + " cells");
  if (w.released && !CheckSendOff()) return false;
  w.released = false;

  // The books: moves, goals, and whether the level should have ended.
  if (goals->remainingMoves != w.movesLeft)
    return Fail("moves go down by exactly 1 per send-off", std::to_string(goals->remainingMoves) +
                                                               " moves left, " + std::to_string(w.movesLeft) +
                                                               " by the send-offs seen");
  bool open = false;
  for (size_t s = 0; s < w.goalsAtStart.size(); ++s) {
    const int want = std::max(0, w.goalsAtStart[s] - w.carsLeft[s]);
    if (goals->carColorsRequired[s] != want)
      return Fail("each goal counts down by exactly the cars of its colour that left",
                  "goal " + std::to_string(s) + " reads " + std::to_string(goals->carColorsRequired[s]) +
                      ", " + std::to_string(want) + " by the cars that left");
    open = open || want > 0;
  }
  if (!levelEnd) {
    if (!open) return Fail("the level is won exactly when its goals are met", "every goal met, play goes on");
    if (w.movesLeft <= 0)
      return Fail("the level is lost exactly when the moves run out", "no moves, play goes on");
    return true;
  }
  w.endToCheck = false;
  if (w.outcome == 1 && open)
    return Fail("the level is won exactly when its goals are met", "won with goals open");
  if (w.outcome == 2 && (!open || w.movesLeft > 0))
    return Fail(
        "the level is lost exactly when the moves run out",
        "lost with " + std::to_string(w.movesLeft) + " moves left" + (open ? "" : " and every goal met"));
  // The saved keys agree with the level's end (unless progress was reset meanwhile).
  if (w.resetDuringLevel) return true;
  const bool won = w.outcome == 1;
  const int wantNumber = w.levelNumberAtStart + (won ? 1 : 0);
  const int wantLevel = !won ? w.levelAtStart : w.levelAtStart + 1 < w.records ? w.levelAtStart + 1 : 0;
  if (store.GetInt(SettingsKeys::kLevelNumber, -1) != wantNumber ||
      store.GetInt(SettingsKeys::kLevel, -1) != wantLevel)
    return Fail("the saved keys agree with the level's end",
                std::string(won ? "won" : "lost") + ": levelNumber " +
                    std::to_string(store.GetInt(SettingsKeys::kLevelNumber, -1)) + " (want " +
                    std::to_string(wantNumber) + "), level " +
                    std::to_string(store.GetInt(SettingsKeys::kLevel, -1)) + " (want " +
                    std::to_string(wantLevel) + ")");
  if (gm && store.GetInt(SettingsKeys::kCoinCount, -1) != gm->coinCount)
    return Fail("the saved keys agree with the level's end",
                "coinCount " + std::to_string(store.GetInt(SettingsKeys::kCoinCount, -1)) +
                    ", the game holds " + std::to_string(gm->coinCount));
  return true;
}

bool Monkey::CheckSendOff() {
  Watch& w = *w_;
  InputHandler* h = InputHandler::instance;
  // Which cars of the release are no cell's car any more (a car that drove off may still be on its way out of
  // sight): exactly the lit ones for a chain that can be sent off, none for any other.
  std::map<const CarMovement*, size_t> cellOf;
  for (size_t j = 0; j < h->gridDatas.size(); ++j)
    if (h->gridDatas[j]->carOnGrid.IsSet()) cellOf[h->gridDatas[j]->carOnGrid.get()] = j;
  std::vector<bool> gone(w.carsAtRelease.size());
  int goneCount = 0;
  for (size_t i = 0; i < w.carsAtRelease.size(); ++i) {
    gone[i] = !w.carsAtRelease[i].IsSet() || !cellOf.count(w.carsAtRelease[i].get());
    goneCount += gone[i] ? 1 : 0;
  }
  std::string chain;
  for (GridData* g : w.lit)
    for (size_t j = 0; j < h->gridDatas.size(); ++j)
      if (h->gridDatas[j].get() == g) chain.append(" ").append(std::to_string(j));
  if ((!w.chainValid || !w.playedOut) && goneCount > 0)
    return Fail("only a chain of three or more linked cars of one colour with an exit is sent off",
                std::to_string(goneCount) + " cars left for the chain" + chain);
  if (w.chainValid && !InputHandler::tapToChain && !w.playedOut)
    return Fail("a released chain is played out", "the chain" + chain + " was left as it was");
  // In tap mode a tap away from the chain lets it go without sending it.
  const bool mayStay = InputHandler::tapToChain && goneCount == 0;
  if (w.chainValid && w.playedOut && !mayStay)
    for (size_t i = 0; i < gone.size(); ++i)
      if (gone[i] != w.litAtRelease[i])
        return Fail("exactly the cells lit at release drive off",
                    "cell " + std::to_string(i) + (gone[i] ? " drove off unlit" : " was lit and stayed") +
                        " (the chain at release:" + chain + ")");
  if (goneCount == 0) return true;
  w.movesLeft -= 1;
  for (size_t i = 0; i < gone.size(); ++i)
    if (gone[i]) {
      w.carsLeft[0] += 1;
      const int level = w.levelsAtRelease[i];
      if (level > 0 && level < static_cast<int>(w.carsLeft.size())) w.carsLeft[level] += 1;
    }
  // The refill: in every column the cars that stayed slid down in their order, and new cars came in above
  // them (unless the dead-board check shuffled the board since).
  UIManager* ui = UIManager::instance;
  if (ui && ui->cloudAnim) {
    const auto& clips = ui->cloudAnim->history();
    for (size_t k = w.cloudsAtRelease; k < clips.size(); ++k)
      if (clips[k].rfind("Clouds", 0) == 0 && clips[k].size() > 2 &&
          clips[k].compare(clips[k].size() - 2, 2, "In") == 0)
        return true;  // "CloudsIn", or "CloudsFadeIn" with reduced motion
  }
  std::map<const CarMovement*, size_t> before;
  for (size_t i = 0; i < w.carsAtRelease.size(); ++i)
    if (w.carsAtRelease[i].IsSet()) before[w.carsAtRelease[i].get()] = i;
  for (size_t c = 0; c < h->gridsByColumn.size(); ++c) {
    std::vector<const CarMovement*> stayed;
    for (auto& g : h->gridsByColumn[c].grids)
      for (size_t i = 0; i < h->gridDatas.size(); ++i)
        if (h->gridDatas[i].get() == g.get() && !gone[i] && w.carsAtRelease[i].IsSet())
          stayed.push_back(w.carsAtRelease[i].get());
    const auto& cells = h->gridsByColumn[c].grids;
    for (size_t k = 0; k < cells.size(); ++k) {
      const CarMovement* car = cells[k]->carOnGrid.get();
      const bool ok = k < stayed.size() ? car == stayed[k] : !before.count(car);
      if (!ok)
        return Fail("cars slide down their column in order and new ones come in at the top",
                    "column " + std::to_string(c) + ", cell " + std::to_string(k) + " from the bottom" +
                        (k < stayed.size() ? " does not hold the car that slid there" : " holds an old car"));
    }
  }
  return true;
}

bool Monkey::ReadLog() {
  Watch& w = *w_;
  SettingsStore& store = SettingsStore::Current();
  const auto& lines = Log::Lines();
  const uint64_t lineTotal = Log::Total(), firstLine = lineTotal - lines.size();
  if (logSeen_ > lineTotal) logSeen_ = 0;  // the log was cleared
  for (logSeen_ = std::max(logSeen_, firstLine); logSeen_ < lineTotal; ++logSeen_) {
    const std::string& line = lines[logSeen_ - firstLine];
    int amount = 0;
    if (line.find("goals met! Level completed!") != std::string::npos) w.outcome = 1;
    if (line.find(" Level failed!") != std::string::npos) w.outcome = 2;
    // The shop reports what the player bought: "Bought +5 moves for 100 coins", "Bought a shuffle for 50
    // coins". The price leaves the coins; a continue's moves join the level's.
    if (line.rfind("Bought ", 0) == 0) {
      if (const size_t at = line.rfind(" for ");
          at != std::string::npos && std::sscanf(line.c_str() + at, " for %d coins", &amount) == 1)
        spent_ += amount;
      if (std::sscanf(line.c_str(), "Bought +%d moves", &amount) == 1) w.movesLeft += amount;
      continue;
    }
    if (line.rfind("Rank Reward : ", 0) != 0) continue;
    // Each gift is paid at most once. A reward is paid for the best gift the climb passed: the gift rank at
    // or just above the rank the climb ended at (ending one rank under a gift passes it).
    const int every = RankUIManager::instance ? std::max(RankUIManager::instance->GiftInterval, 1) : 1;
    const int ended = store.GetInt(MetaKeys::kLastRewardedRank, 0);
    // Gift ranks start at the first multiple the ladder shows (there is no rank 0).
    const int gift = (std::max(ended - 1, 1) + every - 1) / every * every;
    if (gift >= paidGift_)
      return Fail("each gift is paid at most once", "the gift at rank " + std::to_string(gift) +
                                                        " (the climb ended at " + std::to_string(ended) +
                                                        ") was paid already");
    paidGift_ = gift;
  }
  return true;
}

bool Monkey::ReadAnalytics() {
  uint64_t total = 0;
  for (auto& [status, n] : VardoSDK::EventsByStatus()) total += n;
  const auto& events = VardoSDK::Events();
  if (analyticsSeen_ > total) analyticsSeen_ = 0;
  const uint64_t first = total - events.size();
  for (analyticsSeen_ = std::max(analyticsSeen_, first); analyticsSeen_ < total; ++analyticsSeen_) {
    const AnalyticsEvent& e = events[analyticsSeen_ - first];
    if (e.status == "start") {
      if (!openLevel_.empty())
        return Fail("every analytics start is followed by exactly one complete or fail",
                    e.name + " started while " + openLevel_ + " was open");
      openLevel_ = e.name;
    } else if (openLevel_ != e.name) {
      return Fail("every analytics start is followed by exactly one complete or fail",
                  e.name + " " + e.status +
                      (openLevel_.empty() ? " with no level started" : " while " + openLevel_ + " was open"));
    } else {
      openLevel_.clear();
    }
  }
  return true;
}

bool Monkey::CheckCoins(bool newScene) {
  // Coins change only by 20 for each reward coin that arrives and by the price of a confirmed purchase. A
  // reward coin arrives by reaching the counter, which ends it; one that ends as its scene goes may not have.
  Watch& w = *w_;
  // A coin is counted once: when it is first seen going (the game ends it at the end of the frame it paid
  // in).
  int arrived = 0;
  for (auto& c : w.coinsInFlight) arrived += !c || c->gameObject()->removalRequested() ? 1 : 0;
  w.coinsInFlight.clear();
  for (GameObject* root : world_->RootObjects())
    for (CoinMoveToTarget* c : root->GetComponentsInChildren<CoinMoveToTarget>(true))
      if (!c->gameObject()->removalRequested()) w.coinsInFlight.push_back(c);
  const int coins = SettingsStore::Current().GetInt(SettingsKeys::kCoinCount, 0);
  if (w.coins >= 0) {
    const int want = SaturatingAdd(w.coins, arrived * CoinMoveToTarget::kCoinValue) - spent_;
    const bool ok = newScene ? coins <= want && coins >= w.coins - spent_ : coins == want;
    if (!ok)
      return Fail("coins change only by 20 per arriving reward coin or the price of a purchase",
                  std::to_string(w.coins) + " to " + std::to_string(coins) + " with " +
                      std::to_string(arrived) + " coins arrived and " + std::to_string(spent_) + " spent");
  }
  spent_ = 0;
  w.coins = coins;
  return true;
}

bool Monkey::CheckRank() {
  // The rank is at least 1 and moves by the change the result drew (100 to 159 places up), once per level.
  SettingsStore& store = SettingsStore::Current();
  if (!store.HasKey(MetaKeys::kPlayerRank)) return true;
  const int rank = store.GetInt(MetaKeys::kPlayerRank);
  if (rank < RankUIManager::kTopRank)
    return Fail("the rank is at least 1", "the rank is " + std::to_string(rank));
  if (RankUIManager::instance && RankUIManager::instance->playerRank < RankUIManager::kTopRank)
    return Fail("the rank is at least 1",
                "the ladder shows " + std::to_string(RankUIManager::instance->playerRank));
  if (rank_ > 0 && rank != rank_) {
    GameManager* gm = GameManager::instance;
    const int gain = gm ? gm->updatePlayerRank : 0;
    if (gain < 100 || gain > 159 || rank != std::max(RankUIManager::kTopRank, rank_ - gain))
      return Fail("the rank moves as the ladder says", std::to_string(rank_) + " to " + std::to_string(rank) +
                                                           " for a change of " + std::to_string(gain));
  }
  rank_ = rank;
  return true;
}

}  // namespace cc
