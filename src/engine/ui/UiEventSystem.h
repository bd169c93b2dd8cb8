// UiEventSystem: the pointer's side of the interface. Once a frame, right after the pointer is sampled
// (phase 2 of the frame, before any Update reads the pointer), Process() lays out the canvases, finds
// the interface element under the pointer and clicks buttons. Click listeners therefore run in phase 2:
// objects they activate start in phase 3 and get their first Update in the same frame.
//
// Hit testing: the element hit is the top-most one drawn under the pointer among the raycast targets
// (Graphics with raycastTarget set, enabled, on active objects, inside every mask above them, and not
// under a canvas group that passes the pointer through or has combined alpha 0). Later siblings and
// deeper children draw over earlier ones; a canvas of higher sortingOrder is over one of lower.
//
// Clicks: the button for a hit is the first Button on the hit object or its ancestors. A press on a
// button remembers it; the release clicks it if the pointer is over that same button then and it is
// interactable at that moment. A release over anything else (or a press that began elsewhere) clicks
// nothing. A hit that finds no button, or a non-interactable one, still blocks: IsPointerOverUi is true.
#pragma once

#include <cstdint>
#include <functional>

#include "base/Math.h"

namespace cc {

class World;
class Graphic;
class Button;

class UiEventSystem {
 public:
  // Chains Process() after the world's input sampling and forgets the pointer state on scene unloads.
  static void Install(World& world);
  // One frame of pointer handling; see above.
  static void Process();
  // Forgets every pointer state (a new world, tests).
  static void Reset();

  // This frame the pointer is pressed, held or released over a raycast target.
  static bool IsPointerOverUi();
  // The current press (from its press frame to its release frame) began over a raycast target: the board
  // ignores such presses.
  static bool PressBeganOverUi();
  // The button pressed and still under the pointer this frame (drives the pressed look).
  static bool IsHeld(const Button* button);

  // Called with the button as a press on it is released over it, after its listeners: the game's
  // feedback for every interface button (a sound). Clicks made by code do not call it.
  static inline std::function<void(Button&)> onButtonClick;

  // The top-most raycast target at a screen point (bottom-left pixels), or nullptr.
  static Graphic* Raycast(Vector2 screenPoint);
  // The button a hit belongs to: the first Button on the object or its ancestors, or nullptr.
  static Button* ButtonFor(const Graphic* hit);
};

}  // namespace cc
