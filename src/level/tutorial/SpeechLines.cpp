/*
 * Sizes both labels from the step's full text, not the part typed so far, then copies the typed
 * text, trimmed, to the visible label. The last raw text is remembered, so trimming runs only
 * after a change.
 */
#include "level/tutorial/SpeechLines.h"

#include <algorithm>
#include <string>

namespace cc {

std::string SpeechLines::TrimLines(const std::string& text) {
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find('\n', start), text.size());
    // This search can run past the line's end; the test against end rejects that, so a blank line
    // adds only its newline.
    const size_t first = text.find_first_not_of(' ', start);
    size_t last = text.find_last_not_of(' ', end == 0 ? 0 : end - 1);
    if (first < end && last != std::string::npos && last >= first) out.append(text, first, last - first + 1);
    if (end == text.size()) break;
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

void SpeechLines::LateUpdate() {
  if (!tutorial || !label) return;
  // The tutorial's index can step past the last text, so it is held in range.
  const int step = std::clamp(tutorial->currentIndex, 0, static_cast<int>(tutorial->stepTexts.size()) - 1);
  const std::string& full = tutorial->stepTexts[step];
  const float lines = 1.0f + static_cast<float>(std::count(full.begin(), full.end(), '\n'));
  const float block = lines * label->fontSize * kLineHeight;
  // A bubble 200 high with a 100-high block gets an inset of 50, unless textInset.y is larger.
  const float inset = std::max(textInset.y, (bubbleHeight - block) * 0.5f);
  Vector2 size{-2 * textInset.x, -2 * inset};
  for (Text* t : {label.get(), shown.get()}) {
    if (!t) continue;
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
  }
  if (shown && typed_ != label->text) {
    typed_ = label->text;
    shown->text = TrimLines(typed_);
  }
}

}  // namespace cc
