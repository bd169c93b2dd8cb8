// EmojiManager: shows one happy or sad emoji, picked at random, popping in on a holder object.
#pragma once

#include <vector>

#include "core/GameObject.h"

namespace cc {

class EmojiManager : public Behaviour<EmojiManager> {
 public:
  std::vector<Ref<GameObject>> winEmojis;
  std::vector<Ref<GameObject>> loseEmojis;
  Ref<GameObject> animationParent;
  bool wonAnimationPlaying = false;

  void ActivateEmoji(bool hasWon);
  void ActivateEmojiUI(bool hasWon);
  void DeactiveEmoji();
  void DisableAllEmoji();

 private:
  bool Show(bool hasWon);
};

}  // namespace cc
