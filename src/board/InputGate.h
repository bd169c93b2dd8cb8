// InputGate: whether the finger may play the board, one per running game. It is closed until a level's
// board is ready. The board closes it while a released chain plays out and opens it after; the goal manager
// closes it when the level ends and opens it once the board shows; the tutorial holds it between its guided
// steps; the game manager closes it when the level is left (a restart or a reset of progress), after which
// nobody opens it again in that scene. Those four are its only writers; anyone may read it.
#pragma once

namespace cc {

class GameManager;
class InputHandler;
class LevelGoalManager;
class TutorialManager;
struct InputGateForTests;

class InputGate {
 public:
  // The current world's gate.
  static InputGate& Current();
  bool IsOpen() const { return open_; }

 private:
  friend class GameManager;
  friend class InputHandler;
  friend class LevelGoalManager;
  friend class TutorialManager;
  friend struct InputGateForTests;
  void Open() { open_ = true; }
  void Close() { open_ = false; }
  bool open_ = false;
};

// The gate as a value to read: `InputHandler::canControl` is true while the current world's gate is open
// (and false where there is no world).
struct InputGateView {
  operator bool() const;
};

}  // namespace cc
