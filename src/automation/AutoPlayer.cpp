#include "automation/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "automation/Automation.h"
#include "automation/PointerGlide.h"
#include "base/Input.h"
#include "base/Log.h"
#include "board/ChainSearch.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "content/TutorialScene.h"
#include "core/Camera.h"
#include "core/World.h"
#include "level/LevelGoalManager.h"

namespace cc {

namespace {
// How long the board must have been at rest before a move starts. The dead-board check that follows the
// opening of the gate waits 10 ms and then 100 ms before its cars move; a finger that came down in that
// window would draw on cells that are about to be dealt anew.
constexpr double kSettleSeconds = 0.15;
// How long the gate must have been closed before a continue control is pressed, and how often.
constexpr double kLockedBeforeControl = 1.0;
constexpr double kControlInterval = 0.5;
constexpr double kControlLookInterval = 0.1;
// Frames to wait for the gate to close after a release before watching the board again.
constexpr int kReleaseFrames = 30;
constexpr float kAtRest = 0.05f;

// The goal counters, once the goal manager keeps them.
template <class Goals>
std::vector<int> OpenGoals(const Goals* goals) {
  if constexpr (requires {
                  goals->carColorsRequired.size();
                  goals->carColorsRequired[0];
                }) {
    if (!goals) return {};
    return std::vector<int>(goals->carColorsRequired.begin(), goals->carColorsRequired.end());
  } else {
    return {};
  }
}

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Controls that move the flow on; settings switches and anything else are left alone.
int ContinueRank(const std::string& name) {
  static const char* kWords[] = {"continue", "next",    "claim",   "nothanks",
                                 "retry",    "restart", "collect", "ok"};
  const std::string n = Lower(name);
  for (const char* bad : {"sound", "vibration", "setting"})
    if (n.find(bad) != std::string::npos) return -1;
  for (size_t i = 0; i < std::size(kWords); ++i)
    if (n.find(kWords[i]) != std::string::npos) return static_cast<int>(i);
  return -1;
}
}  // namespace

bool AutoPlayer::BoardSettled(const InputHandler& board) const {
  for (const auto& g : board.gridDatas) {
    if (!g->carOnGrid) return false;
    const CarMovement* car = g->carOnGrid.get();
    if (car->carIsMoving || car->isMovingAway) return false;
    if (Vector3::Distance(car->gameObject()->position(), g->gameObject()->position()) > kAtRest) return false;
  }
  return !board.gridDatas.empty();
}

Vector2 AutoPlayer::ScreenPoint(const InputHandler& board, int cell) const {
  Camera* cam = Camera::main();
  if (!cam) return {};
  Vector3 s = cam->WorldToScreenPoint(board.gridDatas[cell]->gameObject()->position());
  return {s.x, static_cast<float>(Screen::height()) - s.y};
}

bool AutoPlayer::PressContinueControl() {
  const double now = Time().time;
  if (controlHeld_) {
    Input::FeedUp();
    controlHeld_ = false;
    return true;
  }
  if (now < nextControlTime_) return false;
  const Automation::Control* pick = nullptr;
  int pickRank = 1 << 30;
  const std::vector<Automation::Control> controls = Automation::Controls();
  for (const auto& c : controls) {
    if (!c.visible || !c.interactable) continue;
    const int rank = ContinueRank(c.name);
    if (rank >= 0 && rank < pickRank) {
      pick = &c;
      pickRank = rank;
    }
  }
  if (!pick) {
    nextControlTime_ = now + kControlLookInterval;  // the panel may still be on its way in
    return false;
  }
  if (!InputHandler::tapToChain) Input::FeedMove(pick->screen.x, pick->screen.y);  // taps alone in tap mode
  Input::FeedDown(pick->screen.x, pick->screen.y);
  controlHeld_ = true;
  nextControlTime_ = now + kControlInterval;
  ++controlsPressed_;
  return true;
}

void AutoPlayer::Tick() {
  const double now = Time().time;
  InputHandler* board = InputHandler::instance;
  const bool open = board && board->started() && InputHandler::canControl;

  if (phase_ == Phase::Pressed || phase_ == Phase::Gliding) {
    if (!open) {  // the board was locked under the finger (level end, tutorial step): let go
      Input::FeedUp();
      phase_ = Phase::Watching;
      return;
    }
    if (phase_ == Phase::Pressed) {
      phase_ = Phase::Gliding;
      glideFrames_ = glideDone_ = dwellLeft_ = 0;  // resting on the first cell: glide on to the second
    }
    if (glideDone_ < glideFrames_) {
      ++glideDone_;
      Vector2 p =
          Vector2::Lerp(from_, to_, static_cast<float>(glideDone_) / static_cast<float>(glideFrames_));
      Input::FeedMove(p.x, p.y);
      return;
    }
    if (dwellLeft_ > 0) {
      --dwellLeft_;
      return;
    }
    if (++target_ < chain_.size()) {
      from_ = to_;
      to_ = ScreenPoint(*board, chain_[target_]);
      glideFrames_ = PointerGlide::GlideFrames(from_, to_);
      glideDone_ = 1;
      dwellLeft_ = PointerGlide::DwellFrames(frameSeconds_);
      Vector2 p = Vector2::Lerp(from_, to_, 1.0f / static_cast<float>(glideFrames_));
      Input::FeedMove(p.x, p.y);
      return;
    }
    Input::FeedUp();
    ++movesPlayed_;
    phase_ = Phase::Released;
    releasedFrames_ = 0;
    return;
  }

  if (phase_ == Phase::Tapping) {
    // Tap mode: a press and a release on every car of the chain, then one more on its last car to send it.
    if (!open) {
      if (tapDown_) Input::FeedUp();
      tapDown_ = false;
      phase_ = Phase::Watching;
      return;
    }
    if (tapDown_) {
      Input::FeedUp();
      tapDown_ = false;
      if (target_ > chain_.size()) {
        ++movesPlayed_;
        phase_ = Phase::Released;
        releasedFrames_ = 0;
      }
      return;
    }
    const Vector2 p = ScreenPoint(*board, chain_[std::min(target_, chain_.size() - 1)]);
    Input::FeedDown(p.x, p.y);
    tapDown_ = true;
    ++target_;
    return;
  }

  if (phase_ == Phase::Released) {
    if (InputHandler::canControl && ++releasedFrames_ < kReleaseFrames) return;
    phase_ = Phase::Watching;
    settledSince_ = -1;
  }

  // Watching.
  if (controlHeld_) {
    PressContinueControl();
    return;
  }
  if (!open) {
    settledSince_ = -1;
    if (lockedSince_ < 0) lockedSince_ = now;
    if (now - lockedSince_ >= kLockedBeforeControl) PressContinueControl();
    return;
  }
  lockedSince_ = -1;
  if (!BoardSettled(*board)) {
    settledSince_ = -1;
    return;
  }
  if (settledSince_ < 0) settledSince_ = now;
  if (now - settledSince_ < kSettleSeconds) return;

  chain_ = ChainSearch::ChooseChain(ChainSearch::Look(*board), OpenGoals(LevelGoalManager::instance.get()));
  // While the tutorial's hand shows the guided chain, play it the way the hand drags it.
  if (board->tutorialHandObject && board->tutorialHandObject->activeInHierarchy()) {
    const auto& guided = TutorialLayout::kGuidedChain;
    if (std::all_of(guided.begin(), guided.end(),
                    [&](int c) { return c < static_cast<int>(board->gridDatas.size()); }))
      chain_.assign(guided.begin(), guided.end());
  }
  if (chain_.empty()) {
    Log::Write("autoplay: no chain to play on this board");
    settledSince_ = now + 5;  // look again in a while
    return;
  }
  target_ = 0;
  if (InputHandler::tapToChain) {
    phase_ = Phase::Tapping;
    return;
  }
  from_ = to_ = ScreenPoint(*board, chain_[0]);
  Input::FeedMove(from_.x, from_.y);
  Input::FeedDown(from_.x, from_.y);
  phase_ = Phase::Pressed;
}

}  // namespace cc
