// AutoPlayer: the built-in player of --autoplay. Before every frame it looks at the board the way a player
// does (the cells, the colour of the car on each, which cells touch, where the exits are, the goal
// counters), waits until the board has settled, picks a chain and plays it with the pointer, gliding from
// cell to cell like a finger. When the board is locked and a continue control of the result flow or the
// tutorial is on screen, it presses that, so it plays level after level. With chain by tapping on it
// plays by taps alone: a press and release on each car of the chain and one more on the last.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "board/ChainSearch.h"

namespace cc {

class InputHandler;

class AutoPlayer {
 public:
  using Cell = ChainSearch::Cell;

  explicit AutoPlayer(float frameSeconds) : frameSeconds_(frameSeconds) {}

  // Feeds the pointer for the frame about to run.
  void Tick();

  int movesPlayed() const { return movesPlayed_; }
  int controlsPressed() const { return controlsPressed_; }

  // The search the player plays by (board/ChainSearch.h).
  static std::vector<Cell> Look(const InputHandler& board) { return ChainSearch::Look(board); }
  static std::vector<int> ChooseChain(const std::vector<Cell>& cells, const std::vector<int>& goals) {
    return ChainSearch::ChooseChain(cells, goals);
  }

 private:
  enum class Phase { Watching, Pressed, Gliding, Tapping, Released };

  bool BoardSettled(const InputHandler& board) const;
  bool PressContinueControl();
  Vector2 ScreenPoint(const InputHandler& board, int cell) const;

  float frameSeconds_;
  Phase phase_ = Phase::Watching;
  double settledSince_ = -1;  // game time since which the board has been at rest, -1 while it is not
  double lockedSince_ = -1;   // game time since which the gate has been closed
  double nextControlTime_ = 0;
  bool controlHeld_ = false;
  bool tapDown_ = false;
  std::vector<int> chain_;
  size_t target_ = 0;  // index in chain_ of the cell being glided to
  Vector2 from_, to_;
  int glideFrames_ = 0, glideDone_ = 0, dwellLeft_ = 0;
  int releasedFrames_ = 0;
  int movesPlayed_ = 0;
  int controlsPressed_ = 0;
};

}  // namespace cc
