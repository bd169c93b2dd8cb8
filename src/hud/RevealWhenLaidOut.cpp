/*
 * Zeroes the group's alpha on enabling and restores it to 1 in a later frame's LateUpdate.
 */
#include "hud/RevealWhenLaidOut.h"

#include "core/World.h"

namespace cc {

void RevealWhenLaidOut::OnEnable() {
  shownAtFrame_ = Time().frameCount;
  if (group) group->alpha = 0;
}

void RevealWhenLaidOut::LateUpdate() {
  if (group && group->alpha == 0 && Time().frameCount > shownAtFrame_) group->alpha = 1;
}

}  // namespace cc
