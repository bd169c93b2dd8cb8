// CloudCover: the cloud layer that hides the board while it is dealt anew. Each time the cover is shown
// it clones a fresh set of puffs from its template, so their CloudsAnimator pops them in again (the
// animator acts once per life); hiding the cover removes that set.
#pragma once

#include "core/ClipPlayer.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "ui/UiGraphic.h"

namespace cc {

class CloudCover : public Behaviour<CloudCover> {
 public:
  // Inactive template holding the puffs and their CloudsAnimator.
  Ref<GameObject> puffsTemplate;
  // The set shown now, named "Puffs" under the cover so clips can address it.
  Ref<GameObject> puffs;
  // The notice over the clouds ("No chains left, shuffling!"), shown with the cover until it parts.
  Ref<GameObject> notice;
  Ref<Text> noticeText;  // says what the board's deal under way is for
  // From "CloudsIn" to a cover with no gap: the last puff grown and the haze under them swollen.
  float formSeconds = 0;

  void OnEnable() override;
  void OnDisable() override;
  // The notice goes as soon as the clouds start to part.
  void LateUpdate() override;
};

}  // namespace cc
