// HapticPulses: how long the motor runs, in milliseconds, for each moment the game makes felt
// (base/Haptics.h plays them).
#pragma once

namespace cc::HapticPulses {

inline constexpr int kTick = 12;     // a car joins the chain
inline constexpr int kSendOff = 35;  // a chain drives off
inline constexpr int kRefusal = 60;  // a chain is refused
inline constexpr int kWin = 90;      // a level is won

}  // namespace cc::HapticPulses
