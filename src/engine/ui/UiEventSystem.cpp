/*
 * Tracks one pointer press from start to release and turns it into button clicks. Process() runs
 * after input sampling, lays out the canvases, raycasts, and compares the button under the pointer
 * with the one remembered from the press. The results stay in a single shared state, which the
 * query methods read until the next Process() or Reset().
 */
#include "ui/UiEventSystem.h"

#include "base/Input.h"
#include "core/World.h"
#include "ui/UiButton.h"
#include "ui/UiWalk.h"

namespace cc {

namespace {
// Buttons are remembered by instance id, never by pointer, so nothing here can outlive its world.
struct PointerUiState {
  // overUi and heldButton are worked out afresh by each Process(); pressBegan and pressedButton
  // carry over between the frames of a press.
  bool overUi = false;
  bool pressBegan = false;
  uint64_t pressedButton = 0;
  uint64_t heldButton = 0;
};
PointerUiState gState;
}  // namespace

void UiEventSystem::Install(World& world) {
  // The earlier sampler is kept and runs first, so Process() sees this frame's input. Each
  // Install() on a world adds another link to the chain.
  auto sample = world.sampleInput;
  world.sampleInput = [sample] {
    if (sample) sample();
    Process();
  };
  world.sceneUnloadHooks.push_back([] { Reset(); });
}

void UiEventSystem::Reset() { gState = PointerUiState{}; }

Graphic* UiEventSystem::Raycast(Vector2 p) {
  Graphic* hit = nullptr;
  detail::WalkUi([&](const detail::UiNode& n) {
    if (!n.rect || !n.group.blocksRaycasts || n.group.alpha <= 0) return;
    if (n.clipped && !n.clip.Contains(p)) return;
    for (Graphic* g : n.parts->graphics) {
      if (!g->enabled() || !g->raycastTarget || !g->IsAlive()) continue;
      // Later nodes overwrite earlier hits, so the last one in the walk wins. Only the first
      // eligible graphic of an object is tested, since they share one rectangle.
      if (n.rect->ContainsScreenPoint(n.frame, p)) hit = g;
      break;
    }
  });
  return hit;
}

// A non-interactable button still ends the search, so a press on it does not pass to a button
// further up.
Button* UiEventSystem::ButtonFor(const Graphic* hit) {
  if (!hit) return nullptr;
  for (const GameObject* o = hit->gameObject(); o; o = o->parent())
    for (Button* b : o->GetComponents<Button>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

void UiEventSystem::Process() {
  if (!World::Exists()) return;
  for (Canvas* c : Canvas::ActiveCanvases()) c->UpdateLayout();

  bool pressed = Input::GetMouseButtonDown(), held = Input::GetMouseButton(),
       released = Input::GetMouseButtonUp();
  gState.overUi = false;
  gState.heldButton = 0;
  // pressBegan survives the release frame and is cleared here, on the first idle one.
  if (!pressed && !held && !released) {
    gState.pressBegan = false;
    gState.pressedButton = 0;
    return;
  }
  Vector3 mp = Input::mousePosition();
  Graphic* hit = Raycast({mp.x, mp.y});
  Button* button = ButtonFor(hit);
  gState.overUi = hit != nullptr;
  // A press and release sampled in the same frame go through both steps below and still click.
  if (pressed) {
    gState.pressBegan = gState.overUi;
    gState.pressedButton = button ? button->InstanceId() : 0;
  }
  bool onPressedButton = button && gState.pressedButton != 0 && button->InstanceId() == gState.pressedButton;
  if (!released) {
    // Sliding off the button ends the held look but keeps pressedButton, so sliding back restores
    // it.
    if (onPressedButton && button->IsInteractable()) gState.heldButton = button->InstanceId();
    return;
  }
  // Cleared before the listeners run, so nothing they call can match this press again.
  gState.pressedButton = 0;
  if (onPressedButton && button->IsInteractable()) {
    // The button acts first: a press that turns the sound off is not heard, one that turns it on is.
    button->InvokeClick();
    if (onButtonClick) onButtonClick(*button);
  }
}

bool UiEventSystem::IsPointerOverUi() { return gState.overUi; }
bool UiEventSystem::PressBeganOverUi() { return gState.pressBegan; }
bool UiEventSystem::IsHeld(const Button* b) {
  return b && gState.heldButton != 0 && b->InstanceId() == gState.heldButton;
}

}  // namespace cc
