#include "level/TutorialManager.h"

namespace cc {

void TutorialManager::AdvanceToNextStep(float /*delay*/) {}

}  // namespace cc
