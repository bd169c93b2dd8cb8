// UIManager: the interface pieces the game flow shows: the coin counter, the sound and vibration buttons,
// the result and game-over panels with their dimmer, headers, buttons and emoji, the transition and cloud
// clips, and the result panel's own goal display.
#pragma once

#include <vector>

#include "core/ClipPlayer.h"
#include "core/GameObject.h"
#include "core/World.h"
#include "ui/UiGraphic.h"

namespace cc {

class EmojiManager;

class UIManager : public Behaviour<UIManager> {
 public:
  static inline ServiceRef<UIManager> instance;

  Ref<Text> coinText;
  Ref<ClipPlayer> TransitionAnim;  // "Out" plays before a reload
  // Index 0 is shown while the setting is off, index 1 while it is on.
  std::vector<Ref<GameObject>> soundButtons;
  std::vector<Ref<GameObject>> vibrationButtons;
  Ref<GameObject> levelCompletePanel;
  Ref<GameObject> gameOverPanel;
  Ref<ClipPlayer> cloudAnim;  // "CloudsIn" / "CloudsOut", played by the dead-board shuffle
  Ref<Image> backImage;       // dimmer behind the result panel
  // Index 0 for a win, 1 for a loss.
  std::vector<Ref<GameObject>> headers;
  std::vector<Ref<GameObject>> buttons;
  // The result panel's goal display, indexed by goal slot.
  std::vector<Ref<GameObject>> goalTicks;
  std::vector<Ref<GameObject>> goalParents;
  std::vector<Ref<Text>> carColorRequiredTexts;
  Ref<EmojiManager> emojiManagerLC;

  void Awake() override;
  void OnDestroy() override;

  void UpdateSettingButton();
  void ManageLevelCompleteUIFlow(bool hasPlayerWon);
  // The win card's stars: the first `stars` shine, the others stay dim.
  void ShowStars(int stars);
  std::vector<Ref<Image>> winStars;
  Color starLit, starLitEdge, starDim, starDimEdge;
  // Hides the slots whose goal is 0 or less.
  void SetGoalUIAtLevelStart(const std::vector<int>& slots);
  // Writes every counter; a slot that reached exactly 0 shows its tick instead.
  void UpdateGoalUI(const std::vector<int>& slots);
};

}  // namespace cc
