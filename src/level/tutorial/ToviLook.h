// ToviLook: keeps the tutorial's mascot alive while it guides.
#pragma once

#include <cstddef>

#include "core/GameObject.h"
#include "level/TutorialManager.h"

namespace cc {

// A slow bob, a blink every few seconds, a talking mouth while a line is typed, a hop at each new line and a
// wobbling antenna. Pure presentation, driven by game time.
class ToviLook : public Behaviour<ToviLook> {
 public:
  Ref<TutorialManager> tutorial;
  Ref<RectTransform> body;  // bobs and hops
  Ref<GameObject> eyes;     // squashed to blink
  Ref<GameObject> mouth;    // opens and closes while talking
  Ref<GameObject> antenna;  // wobbles
  Ref<GameObject> pupils;   // glance towards the bubble while talking

  // Tovi hops in when the guide first shows.
  void OnEnable() override;
  void Update() override;

 private:
  size_t lastLength_ = 0;
  float hopStart_ = -1;
};

}  // namespace cc
