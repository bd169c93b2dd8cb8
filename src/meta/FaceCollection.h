// FaceCollection: the small panel where the player picks the face shown on their ladder row and in the
// versus panel. One button per face of PlayerFaces: an unlocked face can be picked (a ring marks the one
// picked), a locked one shows a silhouette and a question mark.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "ui/Ui.h"

namespace cc {

class FaceCollection : public Behaviour<FaceCollection> {
 public:
  Ref<GameObject> panel;
  // Per face: its picture, the silhouette over a locked one and the ring around the chosen one.
  std::vector<Ref<Image>> faces;
  std::vector<Ref<GameObject>> locks;
  std::vector<Ref<GameObject>> rings;
  Ref<Text> countText;  // "2 / 6"

  void Open();
  void Close();
  void Pick(int face);
  bool open() const { return panel && panel->activeSelf(); }

  void LateUpdate() override;
};

}  // namespace cc
