/*
 * Runs a table of switch states and durations through the shared Haptics state, resetting it
 * before each row so that a pulse counted for one row cannot carry over into the next.
 */
#include <gtest/gtest.h>

#include "base/Haptics.h"

namespace cc {
namespace {

struct PulseCase {
  bool enabled;
  int milliseconds;
  int pulses;
};

TEST(HapticsTest, PulsesAreDroppedWhileTheSwitchIsOff) {
  const std::vector<PulseCase> cases = {{true, 40, 1}, {false, 40, 0}, {true, 0, 0}};
  for (const PulseCase& c : cases) {
    Haptics::Reset();
    Haptics::SetEnabled(c.enabled);
    Haptics::Vibrate(c.milliseconds);
    EXPECT_EQ(Haptics::PulseCount(), c.pulses) << c.enabled << " " << c.milliseconds;
  }
  // A new run starts switched on.
  Haptics::Reset();
  EXPECT_TRUE(Haptics::IsEnabled());
}

}  // namespace
}  // namespace cc
