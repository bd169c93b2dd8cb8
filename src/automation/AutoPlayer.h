// AutoPlayer: the built-in player of --autoplay. Before every frame it looks at the board the way a player
// does (the cells, the colour of the car on each, which cells touch, where the exits are, the goal
// counters), waits until the board has settled, picks a chain and plays it with the pointer, gliding from
// cell to cell like a finger. When the board is locked and a continue control of the result flow or the
// tutorial is on screen, it presses that, so it plays level after level.
#pragma once

#include <string>
#include <vector>

#include "core/Math.h"

namespace cc {

class InputHandler;

class AutoPlayer {
 public:
  // What the player sees of one cell.
  struct Cell {
    int level = -1;  // the car's colour level; -1 when the cell has no car
    bool exit = false;
    std::vector<int> neighbours;  // cells whose links touch this one's
  };

  explicit AutoPlayer(float frameSeconds) : frameSeconds_(frameSeconds) {}

  // Feeds the pointer for the frame about to run.
  void Tick();

  int movesPlayed() const { return movesPlayed_; }
  int controlsPressed() const { return controlsPressed_; }

  // The board as the player sees it, cells in board order.
  static std::vector<Cell> Look(const InputHandler& board);
  // The chain to play: three or more linked cells of one level with at least one exit among them, as long
  // as a bounded search finds, preferring levels that an open goal still asks for (goals[0] any colour,
  // goals[N] level N; empty when there are none). Empty when the board has no such chain.
  static std::vector<int> ChooseChain(const std::vector<Cell>& cells, const std::vector<int>& goals);

 private:
  enum class Phase { Watching, Pressed, Gliding, Released };

  bool BoardSettled(const InputHandler& board) const;
  bool PressContinueControl();
  Vector2 ScreenPoint(const InputHandler& board, int cell) const;

  float frameSeconds_;
  Phase phase_ = Phase::Watching;
  double settledSince_ = -1;  // game time since which the board has been at rest, -1 while it is not
  double lockedSince_ = -1;   // game time since which the gate has been closed
  double nextControlTime_ = 0;
  bool controlHeld_ = false;
  std::vector<int> chain_;
  size_t target_ = 0;  // index in chain_ of the cell being glided to
  Vector2 from_, to_;
  int glideFrames_ = 0, glideDone_ = 0, dwellLeft_ = 0;
  int releasedFrames_ = 0;
  int movesPlayed_ = 0;
  int controlsPressed_ = 0;
};

}  // namespace cc
