/*
 * Keeps the count of unlocked faces and the chosen face in the settings store, and mends
 * out-of-range values on reading, without writing them back.
 */
#include "meta/PlayerFaces.h"

#include <algorithm>

#include "base/Log.h"
#include "store/SettingsStore.h"

namespace cc {

namespace PlayerFaces {

int Unlocked(const SettingsStore& store) { return std::clamp(store.GetInt(kUnlockedKey, 1), 1, kCount); }

int Chosen(const SettingsStore& store) {
  const int face = store.GetInt(kChosenKey, 0);
  // The bound is the unlocked count: with 2 unlocked, a stored 2 reads as face 0.
  return face >= 0 && face < Unlocked(store) ? face : 0;
}

int UnlockNext(SettingsStore& store) {
  const int unlocked = Unlocked(store);
  if (unlocked >= kCount) return -1;
  store.SetInt(kUnlockedKey, unlocked + 1);
  std::string line = "Unlocked face ";
  line += std::to_string(unlocked);
  Log::Write(line);
  // The old count is the new face's index: with faces 0 and 1 unlocked, 3 is stored and 2
  // returned.
  return unlocked;
}

bool Choose(SettingsStore& store, int face) {
  if (face < 0 || face >= Unlocked(store)) return false;
  store.SetInt(kChosenKey, face);
  return true;
}

std::string Sprite(int face) {
  std::string s = "avatar_";
  // A face beyond the last, say 7, is held at 5 and gives "avatar_19".
  s += std::to_string(kFirstAvatar + std::clamp(face, 0, kCount - 1));
  return s;
}

}  // namespace PlayerFaces

void ChosenFaceImage::LateUpdate() {
  if (!image) return;
  const std::string sprite = PlayerFaces::Sprite(PlayerFaces::Chosen(SettingsStore::Current()));
  if (image->sprite != sprite) image->sprite = sprite;
}

}  // namespace cc
