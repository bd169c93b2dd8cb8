// UIManager: the level scene's interface panels and clip players.
#pragma once

#include "platform/ClipPlayer.h"
#include "platform/GameObject.h"

namespace cc {

class UIManager : public Behaviour<UIManager> {
 public:
  static UIManager* instance;
  Ref<ClipPlayer> cloudAnim;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace cc
