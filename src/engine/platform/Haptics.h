// Haptics: the phone's vibration motor behind one global on/off switch.
//
// While the switch is off every pulse is dropped. The game only flips the switch (the vibration setting);
// pulses are asked for by whatever wants to be felt. On the web a pulse goes to navigator.vibrate where
// the browser has it; the desktop has no motor and only counts pulses (the automation state shows them).
#pragma once

namespace cc::Haptics {

// Pulse lengths in milliseconds for the moments the game makes felt.
inline constexpr int kTick = 12;     // a car joins the chain
inline constexpr int kSendOff = 35;  // a chain drives off
inline constexpr int kRefusal = 60;  // a chain is refused
inline constexpr int kWin = 90;      // a level is won

void SetEnabled(bool enabled);
bool IsEnabled();
// One pulse of the given length; dropped while the switch is off.
void Vibrate(int milliseconds = 40);
// Pulses delivered since start (or Reset).
int PulseCount();
// Switch on, no pulses counted (a new run, tests).
void Reset();

}  // namespace cc::Haptics
