// Haptics: the phone's vibration motor behind one global on/off switch.
//
// While the switch is off every pulse is dropped. The game only flips the switch (the vibration setting);
// pulses are asked for by whatever wants to be felt. Every pulse is counted (the automation state shows
// them) and handed to the motor the shell installed: on the web navigator.vibrate, where the browser has it;
// the desktop has none.
#pragma once

namespace cc::Haptics {

// The device's motor: runs one pulse of the given length.
using Motor = void (*)(int milliseconds);
// Installed by the shell; null (the default) counts pulses only.
void SetMotor(Motor motor);

void SetEnabled(bool enabled);
bool IsEnabled();
// One pulse of the given length; dropped while the switch is off.
void Vibrate(int milliseconds = 40);
// Pulses delivered since start (or Reset).
int PulseCount();
// Switch on, no pulses counted (a new run, tests); the motor stays.
void Reset();

}  // namespace cc::Haptics
