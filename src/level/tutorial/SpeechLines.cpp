#include "level/tutorial/SpeechLines.h"

#include <algorithm>
#include <string>

namespace cc {

void SpeechLines::LateUpdate() {
  if (!tutorial || !label) return;
  const int step = std::clamp(tutorial->currentIndex, 0, static_cast<int>(tutorial->stepTexts.size()) - 1);
  const std::string& full = tutorial->stepTexts[step];
  const float lines = 1.0f + static_cast<float>(std::count(full.begin(), full.end(), '\n'));
  const float block = lines * label->fontSize * kLineHeight;
  const float inset = std::max(textInset.y, (bubbleHeight - block) * 0.5f);
  auto* rt = label->gameObject()->GetComponent<RectTransform>();
  Vector2 size{-2 * textInset.x, -2 * inset};
  if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
}

}  // namespace cc
