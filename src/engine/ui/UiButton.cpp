/*
 * Runs a button's click listeners and, each frame, eases its press amount and tints its graphic
 * from the held state kept by the event system.
 */
#include "ui/UiButton.h"

#include "core/World.h"
#include "ui/UiCanvas.h"
#include "ui/UiEventSystem.h"

namespace cc {

void Button::InvokeClick() {
  // Listeners may add listeners or remove the button; run the ones present at the click.
  std::vector<std::function<void()>> listeners = onClick;
  for (auto& fn : listeners)
    if (fn) fn();
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::At(gameObject()).interactable;
}

Graphic* Button::graphic() const {
  // A reference that was set but no longer yields a graphic gives null; it does not fall back to
  // the button's own object.
  if (targetGraphic.IsSet()) return targetGraphic ? targetGraphic.get() : nullptr;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::Update() {
  bool held = UiEventSystem::IsHeld(this);
  float target = held ? 1.0f : 0.0f;
  // With pressSeconds 0.06, a frame of 0.015 s moves press_ by 0.25, so a full press takes four
  // frames.
  float step = pressSeconds > 0 ? Time().unscaledDeltaTime / pressSeconds : 1.0f;
  press_ = press_ < target ? std::min(target, press_ + step) : std::max(target, press_ - step);
  if (Graphic* g = graphic())
    g->tint = !IsInteractable() ? disabledColor : (held ? pressedColor : normalColor);
}

void Button::OnDisable() {
  press_ = 0;
  if (Graphic* g = graphic()) g->tint = Color::White();
}

}  // namespace cc
