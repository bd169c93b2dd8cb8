// FocusVeil: the tutorial's spotlight on the panel a step is about.
#pragma once

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

// Darkens the screen but a rounded hole over the focus panel, for as long as the focus panel is shown. The
// veil is one rounded rectangle with a transparent fill and an outline as wide as the screen, so the hole's
// corners stay round whatever the focus panel's scale; it fades in and out over a fifth of a second.
class FocusVeil : public Behaviour<FocusVeil> {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> focus;
  Ref<Image> veil;
  Ref<Image> frame;  // a glowing edge round the hole
  Color veilColor;   // at full strength
  Color edgeColor;   // the frame's glow
  float alpha = 0;

  static constexpr float kReach = 3200;     // canvas units of veil beyond the hole, at least
  static constexpr float kHoleRadius = 40;  // the hole's corner radius
  static constexpr float kFadeSeconds = 0.2f;

  void LateUpdate() override;
};

}  // namespace cc
