// PrimaryPointer: reduces touches and mouse buttons to the one pointer the game reads.
//
// The first finger to touch while no pointer is down becomes the primary pointer; every other finger is
// ignored until it lifts, even after the primary one has lifted. The mouse counts only while no finger is
// down, so the mouse events browsers derive from touches cannot press twice. Positions are screen pixels from
// the top-left corner, y downwards.
#pragma once

#include <functional>

#include "base/Input.h"
#include "base/Math.h"

namespace cc {

struct PointerState {
  bool held = false;      // down now
  bool pressed = false;   // went down since the previous frame
  bool released = false;  // went up since the previous frame
  Vector2 position;       // where it is, or was when it last moved
};

class PrimaryPointer {
 public:
  // Told of every change of the primary pointer as it happens, so a shell can pass the events on in order
  // (a release reports the last position as a move first).
  using Listener = std::function<void(const PointerEvent& event)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  void TouchStart(long id, Vector2 position);
  void TouchMove(long id, Vector2 position);
  // A lift and a cancel both release.
  void TouchEnd(long id, Vector2 position);

  // Releases the pointer that is down, finger or mouse, where it is (a page hidden mid-drag). That finger or
  // button lifting later changes nothing; a new press starts a new pointer.
  void Cancel();

  void MouseDown(Vector2 position);
  void MouseMove(Vector2 position);
  void MouseUp(Vector2 position);

  // The pointer as the game sees it this frame; the pressed and released edges are cleared afterwards, so a
  // press and release between two frames show as both edges with held false.
  PointerState TakeFrame();
  const PointerState& Current() const { return state_; }

  // Totals since start, for the automation state.
  int Presses() const { return presses_; }
  int Moves() const { return moves_; }
  int Releases() const { return releases_; }

 private:
  enum class Source { None, Touch, Mouse };
  void Press(Source source, Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);

  void Tell(PointerAction action) {
    if (listener_) listener_(PointerEvent{action, state_.position});
  }

  Listener listener_;
  PointerState state_;
  Source source_ = Source::None;
  long touchId_ = 0;
  int presses_ = 0;
  int moves_ = 0;
  int releases_ = 0;
};

}  // namespace cc
