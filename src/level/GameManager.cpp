#include "level/GameManager.h"

namespace cc {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() { instance = this; }
void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace cc
