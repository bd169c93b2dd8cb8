/*
 * Stretches x alone: with unit 2 and reference width 1000, a 1500-wide canvas gives (3, 2, 1).
 */
#include "level/tutorial/FocusSpaceFit.h"

namespace cc {

void FocusSpaceFit::Fit() {
  if (!canvas) return;
  const Vector3 scale{unit * canvas->size().x / referenceWidth, unit, 1};
  if (!(gameObject()->localScale() == scale)) gameObject()->SetLocalScale(scale);
}

}  // namespace cc
