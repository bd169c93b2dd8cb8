/*
 * Polls GameManager each frame; with no manager the last number stays.
 */
#include "meta/CoinCountDisplay.h"

#include <string>

#include "level/GameManager.h"

namespace cc {

void CoinCountDisplay::LateUpdate() {
  if (text && GameManager::instance) text->text = std::to_string(GameManager::instance->coinCount);
}

}  // namespace cc
