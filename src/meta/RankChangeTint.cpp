/*
 * Recolours the pill every frame from the text's first character; the minus sign is tested first,
 * so "-2" takes the down colours even after a lost level.
 */
#include "meta/RankChangeTint.h"

#include "level/GameManager.h"

namespace cc {

void RankChangeTint::LateUpdate() {
  if (!text || !pill) return;
  const bool down = !text->text.empty() && text->text[0] == '-';
  const GameManager* gm = GameManager::instance;
  const bool lost = gm && gm->gameState == GameManager::GameState::LevelComplete && !gm->hasPlayerWon;
  pill->color = down ? downFill : lost ? calmFill : upFill;
  pill->outlineColor = down ? downEdge : lost ? calmEdge : upEdge;
}

}  // namespace cc
