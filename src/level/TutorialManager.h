// TutorialManager: the guided first level with Tovi. Five steps (0 to 4): a greeting, one real chain under
// the pointing hand, the goals and moves, a good-luck line and a goodbye. Each step closes or opens the input
// gate, moves and scales the focus panel over what it explains and types its line letter by letter; the
// tap-to-continue button completes a line that is still being typed and, once it is, goes on. Completion is
// remembered in the settings store, so the tutorial runs on every launch until it has reached its last step
// once.
#pragma once

#include <array>
#include <string>

#include "core/GameObject.h"
#include "core/Routine.h"
#include "level/SettingsKeys.h"
#include "ui/Ui.h"

namespace cc {

class TutorialManager : public Behaviour<TutorialManager> {
 public:
  static constexpr const char* TutorialCompletedKey = SettingsKeys::kTutorialCompleted;
  static constexpr int kLastStep = 4;

  // The focus panel, moved and scaled per step.
  Ref<RectTransform> focusPanelRectTrans;
  // Holder of the tap-to-continue prompt; slides up (tucked away) and down (shown).
  Ref<RectTransform> tapToContinueParent;
  // The mascot's panel with its speech text.
  Ref<RectTransform> toviTutorialGuideParent;
  // The line being typed.
  Ref<Text> tutorialText;
  float lerpDuration = 0.5f;      // seconds for the panel moves of a step
  float textTypingSpeed = 0.05f;  // seconds per typed character
  Ref<Button> tapToContinueButton;
  int currentIndex = 0;
  std::array<std::string, 5> stepTexts = {
      "Hey, it's Tovi!\nI'll guide you to\n clear the car chaos.",
      "Create a chain of\n 3 or more cars\n  to clear the road.",
      "Clear all goals\n  within limited moves.",
      "Well done!\n  Keep chaining! \nGood Luck!",
      "Byeeee!!!!!!!",
  };
  static constexpr const char* kDragChainText = "Create a chain of\n 3 or more cars\n  to clear the road.";
  static constexpr const char* kTapChainText =
      "Tap 3 or more cars\n in a row, then tap\n  the last one again.";
  // Decided at creation: the stored "TutorialCompleted" was not 1.
  bool isTutorialActive = false;

  void Awake() override;
  void Start() override;

  void StartTutorialStep();
  // Bound to the tap-to-continue button; chain resolution calls it with 0.1 after every finished chain.
  void AdvanceToNextStep(float delay);
  // The tap-to-continue button: completes a line still being typed, else goes on to the next step.
  void TapToContinue();

  // True while a line is being typed.
  bool typing() const { return typing_; }
  // False until the first step has started (it waits until the board can be seen).
  bool stepsStarted() const { return stepsStarted_; }
  // True while the guided steps still lead the player: from creation until the goodbye, the last step,
  // which hands the board over. isTutorialActive stays true for the whole scene.
  bool guiding() const { return isTutorialActive && currentIndex < kLastStep; }

 private:
  void StepToTarget(Vector3 targetPosition, Vector3 targetScale, const std::string& stepText);
  void ActivateTapToContinuePanel(bool goDown);
  Routine StartOnceBoardShown();
  Routine TypeText(std::string text);
  // The end of a line, typed out or completed by a tap: the prompt to go on shows.
  void LineTyped();
  void SetButtonInteractable(bool on);

  RoutineHandle typingRoutine_;
  bool typing_ = false;
  std::string typingText_;
  bool stepsStarted_ = false;
};

// The stored "TutorialCompleted" counts only when it is exactly 1; anything else (absent, 0, 2, a string)
// means the tutorial still has to run.
bool TutorialCompletedInStore();

}  // namespace cc
