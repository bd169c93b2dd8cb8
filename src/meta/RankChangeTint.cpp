/*
 * Judges the sign by the text's first character, so empty text counts as up.
 */
#include "meta/RankChangeTint.h"

namespace cc {

void RankChangeTint::LateUpdate() {
  if (!text || !pill) return;
  const bool down = !text->text.empty() && text->text[0] == '-';
  pill->color = down ? downFill : upFill;
  pill->outlineColor = down ? downEdge : upEdge;
}

}  // namespace cc
