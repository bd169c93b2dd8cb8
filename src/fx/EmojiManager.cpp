#include "fx/EmojiManager.h"

#include "base/Random.h"
#include "core/Tweens.h"
#include "fx/Motion.h"

namespace cc {

bool EmojiManager::Show(bool hasWon) {
  if (wonAnimationPlaying) return false;
  DisableAllEmoji();
  wonAnimationPlaying = true;
  auto& list = hasWon ? winEmojis : loseEmojis;
  if (!list.empty()) {
    auto& pick = list[Random::Range(0, static_cast<int>(list.size()))];
    if (pick) pick->SetActive(true);
  }
  if (animationParent) {
    GameObject* holder = animationParent.get();
    // A face shown while the previous one is still shrinking away: that shrink would outlast the pop and
    // take the new face down with it.
    Tweens::Kill(holder);
    Tweens::Scale(holder, 0.0f, 0.01f);
    Tweens::Scale(holder, 1.0f, 0.25f).SetEase(Motion::Reduced() ? Ease::OutQuad : Ease::OutBack);
  }
  return true;
}

void EmojiManager::ActivateEmoji(bool hasWon) {
  if (Show(hasWon)) Invoke([this] { DeactiveEmoji(); }, 2.0f);
}

void EmojiManager::ActivateEmojiUI(bool hasWon) { Show(hasWon); }

void EmojiManager::DeactiveEmoji() {
  if (!wonAnimationPlaying) return;
  if (animationParent) Tweens::Scale(animationParent.get(), 0.0f, 0.5f);
  wonAnimationPlaying = false;
}

void EmojiManager::DisableAllEmoji() {
  for (auto& e : winEmojis)
    if (e) e->SetActive(false);
  for (auto& e : loseEmojis)
    if (e) e->SetActive(false);
}

}  // namespace cc
