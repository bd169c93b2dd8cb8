#include "level/UIManager.h"

namespace cc {

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() { instance = this; }
void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace cc
