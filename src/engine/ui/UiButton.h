// Button: a clickable element. The event system (UiEventSystem) clicks it when the pointer is pressed and
// released over it (or over a graphic below it in the tree) while it is interactable.
#pragma once

#include <functional>
#include <vector>

#include "core/GameObject.h"
#include "ui/UiGraphic.h"

namespace cc {

class Button : public Behaviour<Button> {
 public:
  bool interactable = true;
  // Called in order on a click. Copied as they are when the button is cloned: a listener that captured an
  // object of the template still refers to that object.
  std::vector<std::function<void()>> onClick;
  // The graphic tinted by the button's state; unset means the graphic on the button's own object.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Held down, the button and everything under it draw scaled by this about the button's centre; 1 turns
  // the effect off. Drawing only: layout and hit areas stay as they are.
  float pressedScale = 0.94f;
  float pressSeconds = 0.06f;  // time to reach pressedScale and to come back (unscaled time)

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  // Runs the listeners now (whether or not the button is interactable).
  void InvokeClick();
  // The button's own flag, its component and object being active, and every canvas group above allowing
  // interaction.
  bool IsInteractable() const;
  // 0 at rest, 1 fully pressed; drives the drawn scale.
  float pressAmount() const { return press_; }
  Graphic* graphic() const;

  void Update() override;
  void OnDisable() override;

 private:
  float press_ = 0;
};

}  // namespace cc
