/*
 * Reduces touch and mouse events to one pointer. The public handlers check which source owns it,
 * then call Press, Move or Release, which update state and counts before telling the listener.
 * TakeFrame clears the edges, so a second call in the same frame would miss them.
 */
#include "base/PrimaryPointer.h"

namespace cc {

void PrimaryPointer::Press(Source source, Vector2 position) {
  source_ = source;
  state_.held = true;
  state_.pressed = true;
  state_.position = position;
  ++presses_;
  Tell(PointerAction::Press);
}

void PrimaryPointer::Move(Vector2 position) {
  // A repeated position is neither counted nor reported.
  if (position == state_.position) return;
  state_.position = position;
  ++moves_;
  Tell(PointerAction::Move);
}

void PrimaryPointer::Release(Vector2 position) {
  // Runs while the pointer is still held, so a drag's last step is reported before its release; a
  // lift in place sends only the release.
  Move(position);
  source_ = Source::None;
  state_.held = false;
  state_.released = true;
  ++releases_;
  Tell(PointerAction::Release);
}

void PrimaryPointer::TouchStart(long id, Vector2 position) {
  if (source_ != Source::None) return;
  touchId_ = id;
  Press(Source::Touch, position);
}

void PrimaryPointer::TouchMove(long id, Vector2 position) {
  if (source_ == Source::Touch && id == touchId_) Move(position);
}

void PrimaryPointer::TouchEnd(long id, Vector2 position) {
  if (source_ == Source::Touch && id == touchId_) Release(position);
}

void PrimaryPointer::Cancel() {
  if (source_ == Source::None) return;
  Release(state_.position);
}

void PrimaryPointer::MouseDown(Vector2 position) {
  if (source_ == Source::None) Press(Source::Mouse, position);
}

void PrimaryPointer::MouseMove(Vector2 position) {
  // Hovering moves the position too, as a desktop pointer does; only drags count as moves.
  if (source_ == Source::Mouse) {
    Move(position);
  } else if (source_ == Source::None) {
    state_.position = position;
  }
}

void PrimaryPointer::MouseUp(Vector2 position) {
  if (source_ == Source::Mouse) Release(position);
}

PointerState PrimaryPointer::TakeFrame() {
  // Copied before the edges are cleared, so the caller still sees them.
  PointerState frame = state_;
  state_.pressed = false;
  state_.released = false;
  return frame;
}

}  // namespace cc
