#include "hud/WideScreenFit.h"

namespace cc {

void WideScreenFit::Apply() {
  const bool wide = MatchNarrowerSide::IsWide();
  if (fit) fit->minOrthoSize = wide ? wideMinOrthoSize : narrowMinOrthoSize;
  if (framing) framing->topReserve = wide ? wideTopReserve : narrowTopReserve;
}

}  // namespace cc
