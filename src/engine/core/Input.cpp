#include "core/Input.h"

namespace cc {

namespace {
struct PointerState {
  // Raw, accumulated between samples.
  bool rawDown = false;
  bool pressEvent = false;    // a press arrived since the last sample
  bool releaseEvent = false;  // a release arrived since the last sample
  Vector2 rawPos;
  // Sampled.
  bool down = false, pressed = false, released = false;
  Vector2 pos;
};
PointerState gPointer;
int gWidth = 1080, gHeight = 2340;
}  // namespace

void Input::Feed(const PointerEvent& e) {
  switch (e.action) {
    case PointerAction::Press:
      FeedDown(e.position.x, e.position.y);
      break;
    case PointerAction::Move:
      FeedMove(e.position.x, e.position.y);
      break;
    case PointerAction::Release:
      FeedMove(e.position.x, e.position.y);
      FeedUp();
      break;
  }
}

void Input::FeedDown(float x, float y) {
  if (gPointer.rawDown) return;  // a second finger: ignored
  gPointer.rawDown = true;
  gPointer.pressEvent = true;
  gPointer.rawPos = {x, y};
}
void Input::FeedMove(float x, float y) { gPointer.rawPos = {x, y}; }
void Input::FeedUp() {
  if (!gPointer.rawDown) return;
  gPointer.rawDown = false;
  gPointer.releaseEvent = true;
}

void Input::Sample() {
  PointerState& p = gPointer;
  p.pos = p.rawPos;
  // A press and release inside one frame still give one pressed frame; the release follows next frame.
  if (p.pressEvent) {
    p.pressed = true;
    p.released = false;
    p.down = true;
    p.pressEvent = false;
    if (p.releaseEvent && !p.rawDown) {
      // keep the release for the next sample
    }
    return;
  }
  p.pressed = false;
  if (p.releaseEvent) {
    p.released = true;
    p.down = false;
    p.releaseEvent = false;
    return;
  }
  p.released = false;
  p.down = p.rawDown;
}

void Input::Reset() { gPointer = PointerState{}; }

bool Input::GetMouseButtonDown(int button) { return button == 0 && gPointer.pressed; }
bool Input::GetMouseButton(int button) { return button == 0 && gPointer.down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && gPointer.released; }
Vector3 Input::mousePosition() { return {gPointer.pos.x, static_cast<float>(gHeight) - gPointer.pos.y, 0}; }
Vector2 Input::rawPosition() { return gPointer.rawPos; }

namespace {
Screen::Insets gSafeInsets;
}  // namespace
Screen::Insets Screen::safeInsets() { return gSafeInsets; }
void Screen::SetSafeInsets(const Insets& insets) { gSafeInsets = insets; }

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int w, int h) {
  gWidth = w;
  gHeight = h;
}

}  // namespace cc
