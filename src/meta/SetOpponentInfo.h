// SetOpponentInfo: the small badge on the game screen with the opponent's face and name. It stays hidden
// until the opponent search has found someone; the face and name come from the settings store, where the
// search leaves them, so the badge always shows the last opponent found.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "core/World.h"
#include "ui/UiGraphic.h"

namespace cc {

class SetOpponentInfo : public Behaviour<SetOpponentInfo> {
 public:
  static inline ServiceRef<SetOpponentInfo> instance;

  Ref<Text> opponentNameTextInGame;
  Ref<GameObject> OpponentInfoPanelInGame;
  // Indexed like the search panel's faces; all hidden at the start.
  std::vector<Ref<GameObject>> AiFacesInGame;

  void Awake() override;
  void OnDestroy() override;

  // Shows the stored face ("AiFaceNumber", default 0) and name ("AiName", default empty) and the panel.
  // Hides nothing.
  void ActiveOpponentInfo();
};

}  // namespace cc
