/*
 * Turns settings and results into visible interface state: the toggle buttons, the result panel
 * with its fading dimmer, the win stars and the goal slots. Callers pass in the values, and each
 * method writes them straight to the scene objects. List lookups through At give null for an index
 * past the end or an unset entry.
 */
#include "level/UIManager.h"

#include "core/Tweens.h"
#include "fx/EmojiManager.h"
#include "level/SettingsKeys.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
constexpr float kDimmerAlpha = 0.75f;
constexpr float kDimmerFadeSeconds = 0.25f;

GameObject* At(const std::vector<Ref<GameObject>>& list, size_t i) {
  return i < list.size() && list[i].IsSet() ? list[i].get() : nullptr;
}
}  // namespace

void UIManager::Awake() { world().services().Provide(this); }
void UIManager::OnDestroy() { world().services().Withdraw(this); }

void UIManager::UpdateSettingButton() {
  const SettingsStore& store = SettingsStore::Current();
  const int volume = store.GetInt(SettingsKeys::kVolume);
  const int vibration = store.GetInt(SettingsKeys::kVibration);
  // Chosen by equality: a stored 1 shows element 1 and hides element 0, and a value other than 0
  // or 1 hides both.
  for (int i = 0; i < 2; ++i) {
    SetShown(At(soundButtons, i), i == volume);
    SetShown(At(vibrationButtons, i), i == vibration);
  }
}

void UIManager::ManageLevelCompleteUIFlow(bool hasPlayerWon) {
  if (levelCompletePanel) levelCompletePanel->SetActive(true);
  // Reset first, so each opening fades from clear to 0.75 instead of starting at the alpha the
  // last one left.
  if (backImage) backImage->SetAlpha(0);
  if (emojiManagerLC) emojiManagerLC->ActivateEmojiUI(hasPlayerWon);
  if (backImage) {
    Image* dimmer = backImage.get();
    Tweens::Float(
        dimmer, [dimmer] { return dimmer->alpha(); }, [dimmer](float a) { dimmer->SetAlpha(a); },
        kDimmerAlpha, kDimmerFadeSeconds)
        .SetLink(dimmer);
  }
  const size_t shown = hasPlayerWon ? 0 : 1;
  SetShown(At(headers, shown), true);
  SetShown(At(buttons, shown), true);
}

void UIManager::ShowStars(int stars) {
  for (size_t i = 0; i < winStars.size(); ++i)
    if (winStars[i]) {
      const bool lit = static_cast<int>(i) < stars;
      winStars[i]->color = lit ? starLit : starDim;
      winStars[i]->outlineColor = lit ? starLitEdge : starDimEdge;
    }
}

void UIManager::SetGoalUIAtLevelStart(const std::vector<int>& slots) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] <= 0) SetShown(At(goalParents, i), false);
}

void UIManager::UpdateGoalUI(const std::vector<int>& slots) {
  for (size_t i = 0; i < carColorRequiredTexts.size() && i < slots.size(); ++i)
    if (carColorRequiredTexts[i]) carColorRequiredTexts[i]->text = std::to_string(slots[i]);
  for (size_t i = 0; i < slots.size(); ++i) {
    GameObject* tick = At(goalTicks, i);
    // With slots {3, 0, -1}, only the middle one swaps its counter for a tick. A tick that is
    // already active is skipped, so the swap is made once.
    if (slots[i] != 0 || !tick || tick->activeSelf()) continue;
    tick->SetActive(true);
    if (i < carColorRequiredTexts.size() && carColorRequiredTexts[i])
      carColorRequiredTexts[i]->gameObject()->SetActive(false);
  }
}

}  // namespace cc
