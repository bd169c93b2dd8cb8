// LevelGoalData: one level's goal record as designers write it (content/levels.json), and the goal slots.
//
// Goal slots are six ints: slot 0 is the any-colour goal, slot N the goal for cars of CarsLevel N, so a
// car's level is its slot index. The record names colours in a different order than the slots: the colour
// levels are red L1, blue L2, purple L3, green L4, yellow L5.
#pragma once

#include <array>
#include <string>

namespace cc {

struct LevelGoalData {
  std::string iconFolderPath = "Assets/UI/In Game/Cars/";  // not read while the game runs
  int totalMovesInLevel = 0;
  int anyCarColorRequired = 0;
  int carColorRequiredRed = 0;
  int carColorRequiredBlue = 0;
  int carColorRequiredYellow = 0;
  int carColorRequiredGreen = 0;
  int carColorRequiredPurple = 0;
};

inline constexpr int kGoalSlotCount = 6;
using GoalSlots = std::array<int, kGoalSlotCount>;

// The record's goals in slot order: any, red, blue, purple, green, yellow.
inline GoalSlots GoalSlotsOf(const LevelGoalData& d) {
  return {d.anyCarColorRequired,    d.carColorRequiredRed,   d.carColorRequiredBlue,
          d.carColorRequiredPurple, d.carColorRequiredGreen, d.carColorRequiredYellow};
}

}  // namespace cc
