// PlayerFaces: the player's collection of faces. Six faces ("avatar_14" to "avatar_19"): the first is
// the player's from the start, and each rare-character gift unlocks the next one. The player picks one of
// the unlocked faces in the collection panel; it shows on the player's ladder row and in the versus panel.
// Both are kept in the settings store:
//   "unlockedFaces"  int  how many faces are unlocked, 1 to 6 (absent: 1)
//   "playerFace"     int  the chosen face, 0 to unlockedFaces - 1 (absent or out of range: 0)
#pragma once

#include <string>

#include "core/GameObject.h"
#include "ui/UiGraphic.h"

namespace cc {

class SettingsStore;

namespace PlayerFaces {

inline constexpr const char* kUnlockedKey = "unlockedFaces";
inline constexpr const char* kChosenKey = "playerFace";
inline constexpr int kCount = 6;
inline constexpr int kFirstAvatar = 14;

int Unlocked(const SettingsStore& store);
int Chosen(const SettingsStore& store);
// Unlocks the next face and logs it; returns its index, or -1 when every face is unlocked already.
int UnlockNext(SettingsStore& store);
// Chooses an unlocked face; false (nothing stored) for a locked one.
bool Choose(SettingsStore& store, int face);
// The interface sprite of a face: "avatar_14" for face 0.
std::string Sprite(int face);

}  // namespace PlayerFaces

// Shows the player's chosen face on its image (kept up to date while shown).
class ChosenFaceImage : public Behaviour<ChosenFaceImage> {
 public:
  Ref<Image> image;
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace cc
