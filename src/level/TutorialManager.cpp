/*
 * Runs the guided level as a state machine over currentIndex. Start closes the input gate and
 * waits until nothing covers the board; StartTutorialStep then arranges the panels for the current
 * index, and StepToTarget starts typing its line. A line that ends, by itself or by a tap, goes
 * through LineTyped, which leaves the button ready for the next tap. AdvanceToNextStep raises the
 * index at once and starts the new step after a short delay. The last step types nothing: it
 * stores completion and hides the tutorial.
 */
#include "level/TutorialManager.h"

#include "base/Log.h"
#include "board/BoardCover.h"
#include "board/InputHandler.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {

// Tweens of an interface rectangle's anchored position, targeted at its object so that Tweens::Kill(object)
// stops them along with its scale tweens.
Tween AnchoredPosition(RectTransform* rt, Vector2 target, float duration) {
  return Tweens::Manager()
      .To<Vector2>([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                   target, duration)
      .SetTarget(rt->gameObject())
      .SetLink(rt);
}

Tween AnchoredY(RectTransform* rt, float target, float duration) {
  return Tweens::Manager()
      .To<float>([rt] { return rt->anchoredPosition().y; },
                 [rt](float y) {
                   // Writes back the x of the moment, so this tween drives y alone and leaves
                   // other changes to x standing.
                   rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
                 },
                 target, duration)
      .SetTarget(rt->gameObject())
      .SetLink(rt);
}

// Where the prompt holder sits tucked away behind the panel, and where it hangs out below it.
constexpr float kPromptTucked = 17;
constexpr float kPromptShown = -70;
constexpr float kGuideStepOneY = 300;

}  // namespace

bool TutorialCompletedInStore() {
  return SettingsStore::Current().GetInt(TutorialManager::TutorialCompletedKey, 0) == 1;
}

void TutorialManager::Awake() { isTutorialActive = !TutorialCompletedInStore(); }

void TutorialManager::Start() {
  if (TutorialCompletedInStore()) {
    gameObject()->SetActive(false);
    return;
  }
  InputGate::Current().Close();
  StartCoroutine(StartOnceBoardShown());
}

Routine TutorialManager::StartOnceBoardShown() {
  // The greeting is typed where it can be read: not under the opponent search.
  while (BoardCover::Any()) co_await WaitForFrame{};
  StartTutorialStep();
}

void TutorialManager::StartTutorialStep() {
  // A level being left shows no further step (and opens no gate).
  if (GameManager* gm = GameManager::instance; gm && gm->leaving()) return;
  stepsStarted_ = true;
  // The guided chain is taught the way it is played now.
  stepTexts[1] = InputHandler::tapToChain ? kTapChainText : kDragChainText;
  // Each step begins with the gate closed; of the cases below, only step 1 and the last step open
  // it again.
  InputGate::Current().Close();
  switch (currentIndex) {
    case 0:
      SetShown(focusPanelRectTrans, true);
      SetShown(toviTutorialGuideParent, true);
      StepToTarget({-500, -500, 0}, {1, 1, 1}, stepTexts[0]);
      break;
    case 1:
      InputGate::Current().Open();
      // With the button hidden, a tap cannot end this step; a finished chain does, by calling
      // AdvanceToNextStep.
      if (tapToContinueButton) tapToContinueButton->gameObject()->SetActive(false);
      SetShown(focusPanelRectTrans, false);
      if (InputHandler::instance) InputHandler::instance->ActiveTutorialHand();
      if (toviTutorialGuideParent)
        AnchoredY(toviTutorialGuideParent.get(), kGuideStepOneY, lerpDuration).SetEase(Ease::OutBack);
      StepToTarget({2, 2, 0}, {2, 2, 2}, stepTexts[1]);
      break;
    case 2:
      if (tapToContinueButton) tapToContinueButton->gameObject()->SetActive(true);
      SetShown(focusPanelRectTrans, true);
      StepToTarget({0, -15, 0}, {15, 3, 1}, stepTexts[2]);
      break;
    case 3:
      SetShown(focusPanelRectTrans, false);
      StepToTarget({1, -1, 0}, {1, 1, 1}, stepTexts[3]);
      break;
    case kLastStep: {
      InputGate::Current().Open();
      // Stored before the closing animation, so leaving the game while the panel shrinks does not
      // bring the tutorial back.
      SettingsStore::Current().SetInt(TutorialCompletedKey, 1);
      if (toviTutorialGuideParent) {
        GameObject* panel = toviTutorialGuideParent->gameObject();
        // The callback runs 0.3 s later, so it holds a Ref it can test instead of a raw pointer to
        // an object that may be gone.
        Ref<GameObject> self = gameObject();
        Tweens::Scale(panel, Vector3::Zero(), 0.3f).SetEase(Ease::Linear).OnComplete([self] {
          if (self) self->SetActive(false);
        });
      } else {
        gameObject()->SetActive(false);
      }
      break;
    }
    default:
      gameObject()->SetActive(false);
      Log::Write("Tutorial completed!");
      break;
  }
}

void TutorialManager::StepToTarget(Vector3 targetPosition, Vector3 targetScale, const std::string& stepText) {
  if (focusPanelRectTrans) {
    RectTransform* focus = focusPanelRectTrans.get();
    // Only x and y place the panel; the target's z is dropped.
    AnchoredPosition(focus, {targetPosition.x, targetPosition.y}, lerpDuration);
    Tweens::Scale(focus->gameObject(), targetScale, lerpDuration);
  }
  ActivateTapToContinuePanel(false);
  // A step that starts while the previous line is still being typed takes the label over.
  if (typingRoutine_.IsSet()) StopCoroutine(typingRoutine_);
  typingRoutine_ = StartCoroutine(TypeText(stepText));
}

// Jumps to the opposite end in 0.001 s, then eases to the wanted one, so the slide covers the full
// distance wherever the prompt was. With goDown true it starts at 17 and ends at -70. The kill
// comes first because an older sequence would otherwise drive the same y.
void TutorialManager::ActivateTapToContinuePanel(bool goDown) {
  if (!tapToContinueParent) return;
  RectTransform* prompt = tapToContinueParent.get();
  Tweens::Kill(prompt->gameObject());
  Tweens::Manager()
      .CreateSequence()
      .Append(AnchoredY(prompt, goDown ? kPromptTucked : kPromptShown, 0.001f))
      .Append(AnchoredY(prompt, goDown ? kPromptShown : kPromptTucked, lerpDuration).SetEase(Ease::OutBack))
      .SetTarget(prompt->gameObject())
      .SetLink(prompt);
}

// The text is taken by value because the routine still reads it after its waits, when the caller
// has long returned.
Routine TutorialManager::TypeText(std::string text) {
  typing_ = true;
  typingText_ = text;
  // A tap while the line types completes it; the next tap goes on.
  SetButtonInteractable(true);
  if (tutorialText) tutorialText->text.clear();
  for (char c : text) {
    if (tutorialText) tutorialText->text.push_back(c);
    co_await WaitForSeconds{textTypingSpeed};
  }
  // Cleared before the routine ends, so a later tap or step does not try to stop a routine that
  // has already finished.
  typingRoutine_.Reset();
  LineTyped();
}

void TutorialManager::LineTyped() {
  typing_ = false;
  SetButtonInteractable(true);
  // Step 1 waits for a chain, so it shows no prompt to tap.
  if (currentIndex != 1) ActivateTapToContinuePanel(true);
}

void TutorialManager::TapToContinue() {
  if (!typing_) {
    AdvanceToNextStep(0);
    return;
  }
  // The routine must stop before the full line is set, or it would go on appending letters to it.
  // LineTyped then does what the routine's own end would have done.
  if (typingRoutine_.IsSet()) StopCoroutine(typingRoutine_);
  typingRoutine_.Reset();
  if (tutorialText) tutorialText->text = typingText_;
  LineTyped();
}

void TutorialManager::AdvanceToNextStep(float delay) {
  // The index changes before the delay, so guiding() already turns false on the call that goes
  // from 3 to 4, ahead of the goodbye itself.
  currentIndex += 1;
  if (currentIndex > kLastStep) {
    SettingsStore::Current().SetInt(TutorialCompletedKey, 1);
    Log::Write("Tutorial completed!");
  } else {
    Invoke([this] { StartTutorialStep(); }, delay == 0 ? 0.1f : delay);
  }
  // Nothing is being typed during the delay, so a second tap would skip a step; the button stays
  // disabled until TypeText enables it again.
  SetButtonInteractable(false);
}

void TutorialManager::SetButtonInteractable(bool on) {
  if (tapToContinueButton) tapToContinueButton->interactable = on;
}

}  // namespace cc
