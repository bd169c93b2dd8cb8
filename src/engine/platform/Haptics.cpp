#include "platform/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace cc::Haptics {

namespace {
struct State {
  bool enabled = true;
  int pulses = 0;
};
State gState;
}  // namespace

void SetEnabled(bool enabled) { gState.enabled = enabled; }
bool IsEnabled() { return gState.enabled; }

void Vibrate(int milliseconds) {
  if (!gState.enabled || milliseconds <= 0) return;
  ++gState.pulses;
#ifdef __EMSCRIPTEN__
  EM_ASM(
      {
        // globalThis, not a typeof test: the formatter splits the strict comparison inside this macro.
        if (globalThis.navigator && navigator.vibrate) navigator.vibrate($0);
      },
      milliseconds);
#endif
}

int PulseCount() { return gState.pulses; }
void Reset() { gState = State{}; }

}  // namespace cc::Haptics
