#include <algorithm>
#include <cstdlib>
#include <map>

#include "audio/AudioSource.h"
#include "automation/AutoPlayer.h"
#include "automation/Automation.h"
#include "automation/Monkey.h"
#include "base/Input.h"
#include "base/Log.h"
#include "board/BoardCover.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "core/World.h"
#include "hud/SettingsPanel.h"
#include "level/GameManager.h"
#include "level/GameSettings.h"
#include "level/LevelGoalManager.h"
#include "meta/MetaKeys.h"
#include "meta/RankUIManager.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
constexpr double kSoftLockSeconds = 15;
constexpr float kAtRest = 0.05f;

bool Linked(GridData* a, GridData* b) {
  for (auto& link : a->gridConnections)
    if (link.IsSet())
      for (auto& n : link->connectedGrid)
        if (n.get() == b) return true;
  return false;
}
}  // namespace

// What the checks remember between frames.
struct Monkey::Watch {
  Ref<InputHandler> board;  // a live reference: a new board may take the old one's address
  int moves = -1;
  int coins = -1;
  int continueMoves = 0;  // moves a continue bought and the board has not shown yet
  uint64_t sounds = 0;    // plays seen so far (the engine keeps only the recent ones)
  double wayOnSince = 0;
  int baseObjects = -1;
  bool wasRunning = false;
  // The chain the board took when the finger last lifted, the cells lit then, and the cars on every cell.
  bool lifting = false;
  bool released = false;
  std::vector<GridData*> lit;
  std::vector<Ref<CarMovement>> carsAtRelease;
  std::vector<bool> litAtRelease;
  bool moveToCheck = false;
  size_t selectedBefore = 0;
  bool coveredBefore = false;
  bool gateBefore = false;
};

Monkey::Monkey(World& world, uint64_t seed) : world_(world), rng_(seed ^ 0x6d6f6e6b6579ull), w_(new Watch) {}
Monkey::~Monkey() { delete w_; }

bool Monkey::Fail(const std::string& invariant, const std::string& detail) {
  failure_ = "monkey: invariant '" + invariant + "' broken at frame " +
             std::to_string(world_.time().frameCount) + ": " + detail;
  return false;
}

void Monkey::Act() {
  const double now = world_.time().unscaledTime;  // runs on while the game is paused
  InputHandler* h = InputHandler::instance;
  auto cellPoint = [&](int i) -> Vector2 {
    auto p = Automation::CellScreenPoint(i);
    Vector2 jitter{rng_.Range(-40.0f, 40.0f), rng_.Range(-40.0f, 40.0f)};
    return p ? *p + jitter
             : Vector2{rng_.Range(0.0f, float(Screen::width())), rng_.Range(0.0f, float(Screen::height()))};
  };
  const int cells = h ? static_cast<int>(h->gridDatas.size()) : 0;
  const int roll = rng_.Range(0, 100);
  actions_ += 1;
  if (roll < 45 && cells > 0) {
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
    at_ = cellPoint(route[0]);
    Input::FeedMove(at_.x, at_.y);
    Input::FeedDown(at_.x, at_.y);
    down_ = true;
    path_.clear();
    for (size_t k = 1; k < route.size(); ++k) path_.push_back(cellPoint(route[k]));
    releaseAt_ = now + rng_.Range(0.05f, rng_.Range(0, 10) == 0 ? 4.0f : 1.2f);  // now and then a long hold
  } else if (roll < 70) {
    // A tap on a control on screen, or a quick press anywhere.
    std::vector<Automation::Control> shown;
    for (auto& c : Automation::Controls())
      if (c.visible) shown.push_back(c);
    // The settings panel holds a dozen controls and one way out: leave it often enough to keep playing.
    if (SettingsPanel::instance && SettingsPanel::instance->isOpen() && rng_.Range(0, 3) == 0)
      std::erase_if(shown, [](const Automation::Control& c) { return c.name != "settingsCloseButton"; });
    Vector2 p =
        !shown.empty() && rng_.Range(0, 3) > 0
            ? shown[rng_.Range(0, static_cast<int>(shown.size()))].screen
            : Vector2{rng_.Range(0.0f, float(Screen::width())), rng_.Range(0.0f, float(Screen::height()))};
    Input::FeedMove(p.x, p.y);
    Input::FeedDown(p.x, p.y);
    Input::FeedUp();
  } else {
    busyUntil_ = now + rng_.Range(0.1f, rng_.Range(0, 8) == 0 ? 5.0f : 1.0f);  // a pause
  }
}

float Monkey::BeforeFrame() {
  const double now = world_.time().unscaledTime;  // runs on while the game is paused
  if (now >= nextDtChange_) {
    dt_ = 1.0f / static_cast<float>(rng_.Range(30, 121));
    nextDtChange_ = now + rng_.Range(0.5f, 3.0f);
  }
  if (down_) {
    if (!path_.empty()) {
      // Glide a good step towards the next point each frame, a quick finger.
      Vector2 to = path_.front();
      Vector2 d = to - at_;
      const float step = rng_.Range(20.0f, 90.0f);
      if (d.Length() <= step) {
        at_ = to;
        path_.erase(path_.begin());
      } else {
        at_ = at_ + d * (step / d.Length());
      }
      Input::FeedMove(at_.x, at_.y);
    } else if (now >= releaseAt_) {
      Input::FeedUp();
      down_ = false;
      busyUntil_ = now + rng_.Range(0.0f, 0.6f);
    }
  } else if (!taps_.empty()) {
    // A quick tap: down now, up on the next frame.
    at_ = taps_.front();
    taps_.erase(taps_.begin());
    Input::FeedDown(at_.x, at_.y);
    down_ = true;
    releaseAt_ = now;
  } else if (now >= busyUntil_) {
    Act();
  }
  // What the board shows before the frame, to judge what the frame did with the input.
  InputHandler* h = InputHandler::instance;
  w_->coveredBefore = BoardCover::Any();
  w_->selectedBefore = h ? h->selectedGrids.size() : 0;
  w_->gateBefore = InputHandler::canControl;
  return dt_;
}

bool Monkey::AfterFrame() {
  Watch& w = *w_;
  const double now = world_.time().unscaledTime;  // runs on while the game is paused
  InputHandler* h = InputHandler::instance;
  LevelGoalManager* goals = LevelGoalManager::instance;
  GameManager* gm = GameManager::instance;
  if (!w.board || w.board.get() != h) {  // a new level scene
    w = Watch{};
    w.board = h;
    w.wayOnSince = now;
    w.sounds = AudioSource::engine ? AudioSource::engine->SoundTotal() : 0;
    w.coins = SettingsStore::Current().GetInt("coinCount", 0);
  }

  // Sound off: nothing is heard.
  if (AudioSource::engine) {
    const auto& sounds = AudioSource::engine->Sounds();
    const uint64_t total = AudioSource::engine->SoundTotal(), first = total - sounds.size();
    const bool off = SettingsStore::Current().GetInt("volume", 1) == 0;
    for (uint64_t p = std::max(w.sounds, first); p < total; ++p)
      if (const SoundRecord& r = sounds[p - first]; off && r.volume > 0)
        return Fail("with sound off, nothing is heard", r.source + " played " + r.clip);
    w.sounds = total;
  }
  // "Reset progress" starts coins and gifts from the beginning again.
  if (GameSettings::ResetCount() != resetsSeen_) {
    resetsSeen_ = GameSettings::ResetCount();
    w.coins = -1;
    paidGift_ = 1 << 30;
  }
  // Each gift is paid at most once. A reward is paid for the best gift the climb passed: the gift rank at
  // or just above the rank the climb ended at (ending one rank under a gift passes it). Purchases the player
  // confirmed this frame: their prices, and the moves a continue bought.
  int spent = 0, movesBought = 0;
  const auto& lines = Log::Lines();
  const uint64_t lineTotal = Log::Total(), firstLine = lineTotal - lines.size();
  if (logSeen_ > lineTotal) logSeen_ = 0;  // the log was cleared
  for (logSeen_ = std::max(logSeen_, firstLine); logSeen_ < lineTotal; ++logSeen_) {
    const std::string& line = lines[logSeen_ - firstLine];
    if (line.rfind("Bought ", 0) == 0) {
      // "Bought +5 moves for 100 coins", "Bought a shuffle for 50 coins"
      const size_t at = line.rfind(" for ");
      if (at != std::string::npos) spent += std::atoi(line.c_str() + at + 5);
      if (line.rfind("Bought +", 0) == 0) movesBought += std::atoi(line.c_str() + 8);
      continue;
    }
    if (line.rfind("Rank Reward : ", 0) != 0) continue;
    const int every = RankUIManager::instance ? std::max(RankUIManager::instance->GiftInterval, 1) : 1;
    const int ended = SettingsStore::Current().GetInt(MetaKeys::kLastRewardedRank, 0);
    // Gift ranks start at the first multiple the ladder shows (there is no rank 0).
    const int gift = (std::max(ended - 1, 1) + every - 1) / every * every;
    if (gift >= paidGift_)
      return Fail("each gift is paid at most once", "the gift at rank " + std::to_string(gift) +
                                                        " (the climb ended at " + std::to_string(ended) +
                                                        ") was paid already");
    paidGift_ = gift;
  }
  // Coins go down only by a price the player confirmed.
  const int coins = SettingsStore::Current().GetInt("coinCount", 0);
  if (w.coins >= 0 && coins < w.coins - spent)
    return Fail("coins go down only by a confirmed price", std::to_string(w.coins) + " to " +
                                                               std::to_string(coins) + ", " +
                                                               std::to_string(spent) + " confirmed");
  w.coins = coins;
  if (movesBought > 0) w.continueMoves = movesBought;
  // The rank stays on the ladder: #1 is the top.
  if (const int rank = SettingsStore::Current().GetInt(MetaKeys::kPlayerRank, RankUIManager::kTopRank);
      rank < RankUIManager::kTopRank)
    return Fail("the rank never passes the top of the ladder", "PlayerRank " + std::to_string(rank));
  if (RankUIManager::instance && RankUIManager::instance->playerRank < RankUIManager::kTopRank)
    return Fail("the rank never passes the top of the ladder",
                "shown rank " + std::to_string(RankUIManager::instance->playerRank));
  // Live objects stay bounded.
  const int objects = world_.ObjectCount();
  if (w.baseObjects < 0) w.baseObjects = objects;
  if (objects > 2 * w.baseObjects + 3000)
    return Fail("live objects stay bounded", std::to_string(objects) + " objects, " +
                                                 std::to_string(w.baseObjects) + " at the level's start");
  // A way on within 15 s: the gate open, or a control to press.
  bool wayOn = InputHandler::canControl;
  for (auto& c : Automation::Controls()) wayOn = wayOn || (c.visible && c.interactable);
  if (wayOn) w.wayOnSince = now;
  if (now - w.wayOnSince > kSoftLockSeconds)
    return Fail("every screen offers a way on within 15 s",
                "nothing to press since " + std::to_string(w.wayOnSince) + " s");

  if (!h || !goals || !h->started()) return true;
  // The finger lifted this frame with a chain drawn (a release is seen in the frame that samples it, which
  // may be a frame after it was fed); what the board took is read once the frame has run (the frame's
  // physics step may still trim the chain to where the finger last was).
  w.lifting = Input::GetMouseButtonUp(0) && w.selectedBefore > 0 && w.gateBefore;
  if (w.lifting) {
    // The release ran this frame: the chain sent off is still the board's chain (a refused one is already
    // cleared), and its cells stay lit until the cars have left.
    w.lifting = false;
    w.released = true;
    w.lit.clear();
    for (auto& g : h->selectedGrids) w.lit.push_back(g.get());
    w.carsAtRelease.clear();
    w.litAtRelease.clear();
    for (auto& g : h->gridDatas) {
      w.carsAtRelease.push_back(g->carOnGrid);
      w.litAtRelease.push_back(g->indication() == 1);
    }
  }
  // No input reaches the board while a panel covers it (covered before the frame and after it: a panel that
  // left during the frame may have let the frame's press through).
  const bool covered = w.coveredBefore && BoardCover::Any();
  if (covered && w.selectedBefore == 0 && !h->selectedGrids.empty())
    return Fail("no input reaches the board under an opaque panel", "a chain started under the panel");

  // A move is spent only for a released chain of three or more linked cars of one colour with an exit.
  if (w.moves < 0) w.moves = goals->remainingMoves;
  if (goals->remainingMoves < w.moves) {
    if (!w.released)
      return Fail("a move is spent only for a released chain", "a move went without a release");
    if (covered) return Fail("no input reaches the board under an opaque panel", "a move was spent under it");
    bool exit = false, ok = w.lit.size() >= 3;
    for (size_t i = 0; ok && i < w.lit.size(); ++i) {
      exit = exit || w.lit[i]->IsExit();
      if (i > 0 && !Linked(w.lit[i - 1], w.lit[i])) ok = false;
      if (!w.lit[i]->carOnGrid.IsSet() || w.lit[i]->carOnGrid->carLevel != w.lit[0]->carOnGrid->carLevel)
        ok = false;
    }
    if (!ok || !exit)
      return Fail("a move is spent only for a chain of three or more linked cars of one colour with an exit",
                  std::to_string(w.lit.size()) + " cells lit at release");
    w.moveToCheck = true;
  }
  // A continue adds exactly the moves it offered, and moves come back only by one.
  if (goals->remainingMoves > w.moves) {
    const int added = goals->remainingMoves - w.moves;
    if (added != w.continueMoves)
      return Fail("a continue adds exactly the moves it offered",
                  std::to_string(added) + " moves added, " + std::to_string(w.continueMoves) + " bought");
    w.continueMoves = 0;
  }
  w.moves = goals->remainingMoves;

  const bool running = gm && gm->gameState == GameManager::GameState::Running;
  const bool levelEnd = w.wasRunning && !running;
  if (levelEnd) levelsEnded_ += 1;
  w.wasRunning = running;
  // A paused game holds its cars wherever they were: nothing is at rest to check until it runs again.
  bool idle = InputHandler::canControl && !h->resolving() && world_.time().timeScale > 0;
  // A cell still naming a car that has gone is mid-move too.
  for (auto& g : h->gridDatas)
    if (const CarMovement* car = g->carOnGrid.get();
        car && (!g->carOnGrid || car->carIsMoving || car->isMovingAway))
      idle = false;
  if (!idle && !levelEnd) return true;
  if (levelEnd && h->resolving()) return true;  // checked once the last move has played out

  // Every cell holds one car at rest on it, and there are as many cars as cells.
  int carObjects = 0;
  for (GameObject* root : world_.RootObjects())
    for (CarMovement* c : root->GetComponentsInChildren<CarMovement>(true))
      if (c->gameObject()->activeSelf()) ++carObjects;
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
  // Exactly the cells lit at release drove off.
  if (w.moveToCheck) {
    for (size_t i = 0; i < w.carsAtRelease.size(); ++i) {
      // A car that drove off is no cell's car any more (it may still be on its way out of sight).
      bool gone = true;
      for (auto& g : h->gridDatas)
        if (w.carsAtRelease[i].IsSet() && g->carOnGrid.get() == w.carsAtRelease[i].get()) gone = false;
      if (gone != w.litAtRelease[i]) {
        std::string chain;
        for (GridData* g : w.lit)
          for (size_t j = 0; j < h->gridDatas.size(); ++j)
            if (h->gridDatas[j].get() == g) chain.append(" ").append(std::to_string(j));
        return Fail("exactly the cells lit at release drive off",
                    "cell " + std::to_string(i) + (gone ? " drove off unlit" : " was lit and stayed") +
                        " (the chain at release:" + chain + ")");
      }
    }
    w.moveToCheck = false;
  }
  w.released = false;
  return true;
}

}  // namespace cc
