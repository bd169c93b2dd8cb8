// SafeAreaFit: keeps its rectangle over the part of its canvas that the screen's safe insets leave (no notch,
// rounded corner or home indicator), so interface anchored to its edges stays clear of them. The rectangle
// is stretched over its parent (a root canvas) less the insets, converted to canvas units, every frame.
#pragma once

#include "core/GameObject.h"
#include "ui/UiCanvas.h"

namespace cc {

class SafeAreaFit : public Behaviour<SafeAreaFit> {
 public:
  Ref<Canvas> canvas;
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace cc
