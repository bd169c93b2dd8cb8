// The tutorial's part of the automation interface: the `tutorial` section of the state, the `step=N`
// condition and the tap-to-continue control.
#include <charconv>
#include <nlohmann/json.hpp>

#include "automation/Automation.h"
#include "automation/GameAutomation.h"
#include "base/Input.h"
#include "level/GameManager.h"
#include "level/TutorialManager.h"
#include "ui/Ui.h"

namespace cc {

namespace {

// Looked up afresh on each call and never cached, as the callbacks below stay registered while
// managers may come and go. Null when there is no game manager or it has no tutorial manager.
TutorialManager* Tutorial() {
  GameManager* gm = GameManager::instance;
  return gm && gm->tutorialManager ? gm->tutorialManager.get() : nullptr;
}

}  // namespace

void RegisterTutorialAutomation() {
  Automation::AddStateWriter([](nlohmann::json& s) {
    TutorialManager* t = Tutorial();
    if (!t) return;
    s["tutorial"] = {{"isTutorialActive", t->isTutorialActive},
                     {"currentIndex", t->currentIndex},
                     {"tutorialText", t->tutorialText ? t->tutorialText->text : std::string()},
                     {"typing", t->typing()}};
  });
  // True only while the tutorial's steps have started and its current index equals the argument.
  Automation::AddCondition("step", [](const std::string& arg) {
    TutorialManager* t = Tutorial();
    int n = 0;
    auto r = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    // The whole argument must be a number: "3" passes, while "3x" stops early and an empty one
    // fails to parse, so both give false.
    if (r.ec != std::errc() || r.ptr != arg.data() + arg.size()) return false;
    return t && t->stepsStarted() && t->currentIndex == n;
  });
  // The button is listed even when inactive or not interactable; the last two fields report that.
  Automation::AddControlLister([](std::vector<Automation::Control>& out) {
    TutorialManager* t = Tutorial();
    if (!t || !t->tapToContinueButton) return;
    Button* b = t->tapToContinueButton.get();
    auto* rt = b->gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRectTopLeft();
    out.push_back(
        {"tapToContinue", r.center(), r.size(), b->gameObject()->activeInHierarchy(), b->IsInteractable()});
  });
}

}  // namespace cc
