// RectTransform: the rectangle of an interface element, placed by anchors inside its parent's rectangle.
//
// Units are canvas units (see Canvas), y up. The parent's rectangle is the parent's RectTransform rect, or
// the whole canvas for a child of the canvas object.
//
//   anchorMin, anchorMax  points of the parent's rectangle as fractions (0,0 = its bottom-left, 1,1 = its
//                         top-right). Equal anchors pin the element to one point; different anchors
//                         stretch it with the parent along that axis.
//   sizeDelta             the element's size minus the distance between its anchors:
//                         size = parentSize * (anchorMax - anchorMin) + sizeDelta. With equal anchors it is
//                         simply the size; with stretched anchors (0 and 1) it is what is added to the
//                         parent's size, so (-40, -40) is an inset of 20 on every side.
//   pivot                 the point of the element's own rectangle (as fractions) it is placed by, turns
//                         about and scales about.
//   anchoredPosition      where the pivot sits relative to the anchor reference point: the point of the
//                         parent's rectangle at lerp(anchorMin, anchorMax, pivot). For equal anchors that
//                         is the anchor point itself.
//
// The pivot is the scene object's own position: localPosition is the pivot relative to the parent's pivot,
// and the object's localScale and localRotation scale and turn the rectangle about it. Moving the object
// (its localPosition or world position, as tweens and the rank ladder do) therefore moves the element,
// and anchoredPosition follows. When the parent's rectangle changes size (a new screen shape, a new
// sizeDelta or anchors up the tree), the element keeps its anchoredPosition, not its localPosition: its
// position is re-derived at the next layout pass (Canvas::UpdateLayout, run by the event system each frame
// and before drawing), and at once for the children of an element whose geometry is set through the
// setters below.
//
// The world space of a canvas is the screen: world x and y of any element are screen pixels from the
// bottom-left corner (the canvas object sits at the screen centre, scaled by the canvas scale factor).
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "ui/UiRect.h"

namespace cc {

class Canvas;
class Button;
class CanvasGroup;
class Graphic;
class RectMask;

namespace detail {
// The interface components of one object, found by one scan and kept while the object's component list
// keeps its length (components are never taken out of the list, only marked removed, so a list of the
// same length holds the same components). A copy (a clone) starts empty and scans its own object.
struct UiParts {
  size_t seen = static_cast<size_t>(-1);
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  RectMask* mask = nullptr;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;

  UiParts() = default;
  UiParts(const UiParts&) {}
  UiParts& operator=(const UiParts&) {
    seen = static_cast<size_t>(-1);
    return *this;
  }
};
}  // namespace detail

class RectTransform : public Behaviour<RectTransform> {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // All of the placement at once (one re-layout of the children).
  void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

  // Size in canvas units; sets sizeDelta so the size comes out as given under the current parent.
  Vector2 size() const;
  void SetSize(Vector2 size);
  // The element's rectangle in its own space (origin at the pivot, before scale and rotation).
  Rect rect() const;
  // Distances of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  // Corners in world space (= screen pixels, bottom-left origin): bottom-left, top-left, top-right,
  // bottom-right of the element, with every scale and rotation up the tree applied.
  void GetWorldCorners(Vector3 corners[4]) const;
  // Bounds of the world corners in screen pixels.
  Rect ScreenRectBottomLeft() const;  // origin bottom-left, y up (the game's own screen points)
  Rect ScreenRectTopLeft() const;     // origin top-left, y down (automation and raw pointer points)
  // Whether the screen point (bottom-left pixels) falls inside the element as drawn (rotation included).
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The point of the element's own space (origin at the pivot) under a screen point (bottom-left pixels).
  // False when the element is seen edge-on.
  bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;

  // The canvas this element is drawn on (nullptr when it is not under one).
  Canvas* canvas() const;

  // Re-derives the positions of this element's descendants after a change of geometry, keeping their
  // anchored positions.
  void LayoutChildren();

  // --- for the layout pass and the tree walks, which work top-down and hand each element its frame ---
  // A rectangle's size and pivot: what a parent hands its children.
  struct Frame {
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
  };
  // The object's RectTransform (nullptr for none), found without a full component search.
  static RectTransform* Of(const GameObject* object);
  // The frame an object gives its children: its rectangle, the canvas for a canvas object, none (zero
  // size) for a plain object.
  static Frame FrameOf(const GameObject* object);
  Frame OwnFrame(const Frame& parent) const;
  // Keeps anchoredPosition under the parent frame given (see the comment at the top).
  void Relayout(const Frame& parent);
  // The versions of the queries above for an element whose own frame is known.
  Rect RectFor(const Frame& own) const;
  void GetWorldCorners(const Frame& own, Vector3 corners[4]) const;
  Rect ScreenRectBottomLeft(const Frame& own) const;
  bool ScreenPointToLocal(const Frame& own, Vector2 screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(const Frame& own, Vector2 screenPoint) const;
  // The interface components on this element's object.
  const detail::UiParts& parts() const;

 private:
  Vector2 OffsetFor(const Frame& parent) const;
  // The offset localPosition was last derived with, for the parent it was derived under.
  Vector2 CurrentOffset() const;
  Frame CurrentOwnFrame() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // Layout memory: localPosition = anchoredPosition + layoutOffset_ under layoutParent_.
  Ref<GameObject> layoutParent_;
  Vector2 layoutOffset_;
  bool hasLayout_ = false;
  mutable detail::UiParts parts_;
};

// Clones an interface element under a parent keeping the template's anchoredPosition (World::Instantiate
// keeps the world position instead).
GameObject* InstantiateUi(const GameObject* original, GameObject* parent);

// Lays out `root` and every descendant under the given frame (after a change of geometry or cloning).
void RelayoutTree(GameObject* root, const RectTransform::Frame& parentFrame);
// The same for the active part of the tree only (the canvas's pass).
void RelayoutActiveTree(GameObject* root, const RectTransform::Frame& parentFrame);

}  // namespace cc
