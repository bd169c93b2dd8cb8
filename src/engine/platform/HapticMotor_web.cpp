#include <emscripten.h>

#include "base/Haptics.h"
#include "platform/HapticMotor.h"

namespace cc {

namespace {
void BrowserVibrate(int milliseconds) {
  EM_ASM(
      {
        // globalThis, not a typeof test: the formatter splits the strict comparison inside this macro.
        if (globalThis.navigator && navigator.vibrate) navigator.vibrate($0);
      },
      milliseconds);
}
}  // namespace

void InstallBrowserHapticMotor() { Haptics::SetMotor(BrowserVibrate); }

}  // namespace cc
