/*
 * Copies isOn's answer into the label and face; without isOn both stay unchanged.
 */
#include "hud/SwitchLook.h"

namespace cc {

void SwitchLook::LateUpdate() {
  if (!isOn) return;
  const bool on = isOn();
  if (label && label->text != (on ? onText : offText)) label->text = on ? onText : offText;
  if (face) face->color = on ? onColor : offColor;
}

}  // namespace cc
