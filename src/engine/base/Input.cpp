#include "base/Input.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace cc {

namespace {
// A press or a release not yet sampled.
struct Edge {
  bool press = false;
  Vector2 at;
};
struct PointerState {
  // Raw, accumulated between samples.
  bool rawDown = false;
  std::deque<Edge> edges;  // oldest first
  Vector2 rawPos;
  // Sampled.
  bool down = false, pressed = false, released = false;
  Vector2 pos;
};
constexpr size_t kMaxPendingEdges = 32;
PointerState gPointer;
int gWidth = 1080, gHeight = 2340;
Input::FeedObserver gObserver;

// A shell, a script or the page may report any point; the game sees one on the screen. A coordinate that is
// not a number keeps the last one.
Vector2 OnScreen(float x, float y) {
  const Vector2 last = gPointer.rawPos;
  if (!std::isfinite(x)) x = last.x;
  if (!std::isfinite(y)) y = last.y;
  return {std::clamp(x, 0.0f, static_cast<float>(gWidth)), std::clamp(y, 0.0f, static_cast<float>(gHeight))};
}
}  // namespace

void Input::SetFeedObserver(FeedObserver observer) { gObserver = std::move(observer); }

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

void Input::FeedDown(float rawX, float rawY) {
  const auto [x, y] = OnScreen(rawX, rawY);
  if (gObserver) gObserver('d', x, y);
  if (gPointer.rawDown) return;  // a second finger: ignored
  // Taps far quicker than frames: with 32 edges waiting, a press is dropped (and so its release).
  if (gPointer.edges.size() >= kMaxPendingEdges) return;
  gPointer.rawDown = true;
  gPointer.rawPos = {x, y};
  gPointer.edges.push_back({true, {x, y}});
}
void Input::FeedMove(float rawX, float rawY) {
  const auto [x, y] = OnScreen(rawX, rawY);
  if (gObserver) gObserver('m', x, y);
  gPointer.rawPos = {x, y};
}
void Input::FeedUp() {
  if (gObserver) gObserver('u', 0, 0);
  if (!gPointer.rawDown) return;
  gPointer.rawDown = false;
  gPointer.edges.push_back({false, {}});
}

void Input::Cancel() {
  if (gPointer.rawDown) FeedUp();
}

void Input::Sample() {
  PointerState& p = gPointer;
  p.pressed = false;
  p.released = false;
  p.pos = p.rawPos;
  if (p.edges.empty()) {
    p.down = p.rawDown;
    return;
  }
  // One edge per frame, in the order they came: a tap inside one frame gives a pressed frame and then a
  // released one, and a second tap before that release was sampled waits its turn instead of eating it.
  const Edge e = p.edges.front();
  p.edges.pop_front();
  p.pressed = e.press;
  p.released = !e.press;
  p.down = e.press;
  if (e.press && !p.edges.empty()) p.pos = e.at;  // the finger has lifted since; it pressed here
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
