// Canvas, CanvasGroup and RectMask: the roots of the interface and the settings that pass down its tree.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "ui/UiRect.h"

namespace cc {

// The root of an interface tree, on a root scene object. Its rectangle is the whole screen, measured in
// canvas units: one canvas unit is scaleFactor() screen pixels, chosen so that the reference resolution
// fills the screen along width (match 0), height (match 1) or a blend of the two (match in between,
// blended in log space so that equal ratios weigh equally). With a 1080x1920 reference and match 0, any
// screen 1080 pixels wide has a canvas of 1080 units across and as many units tall as it has pixels.
//
// Canvases draw in ascending sortingOrder (ties: the order the root objects were made); a later canvas is
// on top of an earlier one for drawing and for the pointer.
class Canvas : public Behaviour<Canvas> {
 public:
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas rectangle in canvas units (the screen size divided by the scale factor).
  Vector2 size() const;
  // Screen pixels (bottom-left origin) to canvas units measured from the canvas centre, and back.
  Vector2 ScreenToCanvas(Vector2 screenPoint) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

  // Places the canvas object over the screen for the current screen size and re-derives the positions of
  // the active elements below it (see RectTransform). Walks the tree only when the canvas size or the
  // shape of the scene tree (GameObject::TreeVersion) changed since the last walk; an inactive subtree is
  // laid out when it becomes active, which changes the tree.
  void UpdateLayout();

  void Awake() override { ForceLayout(); }
  void OnEnable() override { ForceLayout(); }

  // Canvases on active root objects of the current world, in draw order.
  static std::vector<Canvas*> ActiveCanvases();

 private:
  void ForceLayout() {
    laidOutVersion_ = 0;
    UpdateLayout();
  }
  // The last scale worked out, with what it was worked out from.
  struct Scale {
    float width = 0, height = 0;
    Vector2 reference;
    float match = 0;
    float factor = 1;
  };
  mutable Scale scale_;
  uint64_t laidOutVersion_ = 0;  // the tree version of the last walk; 0: none yet
  Vector2 laidOutSize_;
};

// Settings for a subtree: its alpha multiplies into every element below (and those of nested groups);
// interactable false makes every button below non-interactable; blocksRaycasts false lets the pointer
// through everything below. A group whose combined alpha is 0 is also passed through by the pointer.
// ignoreParentGroups stops the groups above from counting. A disabled group counts for nothing.
class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of the groups on an object and its ancestors.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect At(const GameObject* object);
  // Adds one object's groups to the effect of its parent's; done while walking down a tree.
  static Effect Combine(const Effect& parent, const std::vector<CanvasGroup*>& groups);
};

// Clips the drawing of its subtree, and the pointer's hits on it, to its rectangle.
class RectMask : public Behaviour<RectMask> {};

}  // namespace cc
