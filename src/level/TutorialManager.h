// TutorialManager: the guided first level with Tovi.
#pragma once

#include "platform/GameObject.h"

namespace cc {

class TutorialManager : public Behaviour<TutorialManager> {
 public:
  bool isTutorialActive = false;

  void AdvanceToNextStep(float delay);
};

}  // namespace cc
