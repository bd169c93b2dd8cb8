// The ranking on the result panel (RankScene.cpp).
#pragma once

#include "content/UiNodes.h"

namespace cc {

class UIManager;
class ParticleManager;

// Builds the ranking, its rewards and the next-match buttons on the interface manager's result panel
// (after the level interface: it takes the result card and its buttons from the manager).
void BuildRankSection(UiNodes& ui, UIManager* uim, ParticleManager* particles);

}  // namespace cc
