/*
 * Counts vibration pulses that pass the switch and have a positive length, then hands them to the
 * motor if one is set.
 */
#include "base/Haptics.h"

namespace cc::Haptics {

namespace {
struct State {
  bool enabled = true;
  int pulses = 0;
};
State gState;
// Kept outside State so that Reset leaves it installed.
Motor gMotor = nullptr;
}  // namespace

void SetMotor(Motor motor) { gMotor = motor; }

void SetEnabled(bool enabled) { gState.enabled = enabled; }
bool IsEnabled() { return gState.enabled; }

void Vibrate(int milliseconds) {
  if (!gState.enabled || milliseconds <= 0) return;
  ++gState.pulses;
  if (gMotor) gMotor(milliseconds);
}

int PulseCount() { return gState.pulses; }
void Reset() { gState = State{}; }

}  // namespace cc::Haptics
