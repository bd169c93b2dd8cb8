#include "hud/MovesWarning.h"

#include <cmath>

#include "core/World.h"
#include "level/LevelGoalManager.h"

namespace cc {

void MovesWarning::Start() {
  if (box) restColor = box->color;
}

void MovesWarning::LateUpdate() {
  const LevelGoalManager* goals = LevelGoalManager::instance;
  warning_ = goals && goals->remainingMoves <= kWarnAt;
  GameObject* o = box ? box->gameObject() : nullptr;
  if (!o) return;
  if (!warning_) {
    box->color = restColor;
    if (o->localScale().x != 1) o->SetLocalScale({1, 1, 1});
    phase_ = 0;
    return;
  }
  // One beat a second: the box swells a little and brightens, like a pulse.
  phase_ = std::fmod(phase_ + Time().deltaTime, 1.0f);
  const float beat = std::exp(-8.0f * phase_);
  box->color = Color::LerpUnclamped(warnColor, Color::White(), 0.25f * beat);
  const float s = 1.0f + 0.08f * beat;
  o->SetLocalScale({s, s, 1});
}

}  // namespace cc
