// The phone's vibration motor as the browser offers it (navigator.vibrate), for the web shell to install
// (base/Haptics.h). The desktop has none.
#pragma once

namespace cc {

void InstallBrowserHapticMotor();

}  // namespace cc
