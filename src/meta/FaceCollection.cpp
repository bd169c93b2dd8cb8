/*
 * Shows and hides the face panel and, while it is open, redraws it from the settings store every
 * frame, so a face stored by Pick shows its ring with no further call.
 */
#include "meta/FaceCollection.h"

#include "meta/PlayerFaces.h"
#include "store/SettingsStore.h"

namespace cc {

void FaceCollection::Open() {
  if (panel) panel->SetActive(true);
  // Has to follow SetActive, since LateUpdate returns early while the panel is closed.
  LateUpdate();
}

void FaceCollection::Close() {
  if (panel) panel->SetActive(false);
}

void FaceCollection::Pick(int face) { PlayerFaces::Choose(SettingsStore::Current(), face); }

void FaceCollection::LateUpdate() {
  if (!open()) return;
  const SettingsStore& store = SettingsStore::Current();
  const int unlocked = PlayerFaces::Unlocked(store);
  const int chosen = PlayerFaces::Chosen(store);
  for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
    const bool have = i < unlocked;
    if (faces[i]) faces[i]->gameObject()->SetActive(have);
    // locks and rings may be shorter than faces, so each has its own bounds check.
    if (i < static_cast<int>(locks.size()) && locks[i]) locks[i]->SetActive(!have);
    if (i < static_cast<int>(rings.size()) && rings[i]) rings[i]->SetActive(have && i == chosen);
  }
  if (countText) {
    std::string t = std::to_string(unlocked);
    t += " / ";
    t += std::to_string(PlayerFaces::kCount);
    countText->text = t;
  }
}

}  // namespace cc
