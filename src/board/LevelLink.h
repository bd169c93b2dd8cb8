// LevelLink: the board's view of the level it is played in. The board reports its moves through it and asks
// it what the level allows; the level provides it as a service (core/Services.h). A board with no level (the
// render sample, board-only tests) finds none: its moves count for nothing, it deals random cars, and its
// gate stays closed after a chain.
#pragma once

#include <vector>

#include "core/Task.h"

namespace cc {

class GameObject;

class LevelLink {
 public:
  virtual ~LevelLink() = default;
  // The current world's link, or null.
  static LevelLink* Current();

  // The gate reopens after a chain only while the level runs.
  virtual bool LevelRunning() const = 0;
  // While the tutorial runs the cells deal fixed cars and the idle hint waits.
  virtual bool TutorialActive() const = 0;
  // The idle hint may show (its switch is on, the level runs and no guided tutorial step leads).
  virtual bool HintsAllowed() const = 0;
  // The goal counts still open, by slot (the hint prefers a chain that serves one).
  virtual std::vector<int> OpenGoals() const = 0;

  // A chain of `cars` is being sent off: a move is spent and the praise shown.
  virtual void ChainSentOff(int cars) = 0;
  // A car of colour level `carLevel` has started to leave the board from `car`.
  virtual void CarLeft(int carLevel, GameObject* car) = 0;
  // Completes once every goal icon in flight has landed and the goals have been checked.
  virtual Task GoalsSettled() = 0;
  // A send-off has been played out and the board refilled.
  virtual void SendOffFinished() = 0;
  // The dead-board re-deal covers the board ("CloudsIn") and uncovers it ("CloudsOut").
  virtual void PlayClouds(const char* clip) = 0;
};

}  // namespace cc
