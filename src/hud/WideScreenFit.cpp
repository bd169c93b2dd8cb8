#include "hud/WideScreenFit.h"

#include "base/Input.h"

namespace cc {

void WideScreenFit::Apply() {
  const bool wide = MatchNarrowerSide::IsWide();
  const float top = wide ? wideTopReserve : narrowTopReserve;
  const float heldSize = wide ? wideMinOrthoSize : narrowMinOrthoSize;
  if (framing) framing->topReserve = top;
  if (!fit) return;
  fit->minOrthoSize = heldSize;
  if (!framing || Screen::width() <= 0 || Screen::height() <= 0) return;
  // The held size fills the band a canvas of the reference height leaves; a notch or a home indicator takes
  // from that band (and a taller canvas adds to it), so the held size follows the band the screen has.
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float scale = MatchNarrowerSide::ScaleFor(framing->referenceResolution, w, h);
  const Screen::Insets in = Screen::safeInsets();
  const float referenceBand = framing->referenceResolution.y - top - framing->bottomReserve;
  const float band = h / scale - top - framing->bottomReserve - (in.top + in.bottom) / scale;
  if (referenceBand > 1 && band > 1) fit->minOrthoSize = heldSize * referenceBand / band;
}

}  // namespace cc
