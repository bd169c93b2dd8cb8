// Pointer input: one primary pointer (the mouse, or the first finger on a touch screen; further fingers
// are ignored). Shells and the automation interface feed raw events; the frame samples them once, so
// "pressed this frame" and "released this frame" hold for exactly one frame each.
#pragma once

#include <functional>

#include "base/Math.h"

namespace cc {

// The one pointer event of every shell (window, browser, automation): a press, a move or a release, in screen
// pixels with origin top-left and y downwards (as windows and browsers report).
enum class PointerAction { Press, Move, Release };
struct PointerEvent {
  PointerAction action = PointerAction::Move;
  Vector2 position;
};

class Input {
 public:
  // A pointer event: a press moves the pointer there and presses, a release moves it there and lifts.
  static void Feed(const PointerEvent& event);
  // Raw events, screen pixels with origin top-left and y downwards. A point off the screen is moved to its
  // nearest edge, and a coordinate that is not finite keeps the last one, so the game (and a recording) only
  // ever sees points on the screen.
  static void FeedDown(float x, float y);
  static void FeedMove(float x, float y);
  static void FeedUp();
  // Lifts a pointer that is down, as a touch cancel does: the game sees a release where the pointer last was.
  // Nothing happens while no pointer is down.
  static void Cancel();
  // Sees every raw event as it is fed ('d' down, 'm' move, 'u' up), e.g. to record a session.
  using FeedObserver = std::function<void(char kind, float x, float y)>;
  static void SetFeedObserver(FeedObserver observer);
  // Phase 2 of the frame.
  static void Sample();
  static void Reset();

  // Sampled state for this frame.
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  // Game-space screen position: pixels from the bottom-left corner.
  static Vector3 mousePosition();
  // The last position fed in (not yet sampled), top-left origin.
  static Vector2 rawPosition();
};

// Screen size in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int w, int h);

  // The edges a notch, rounded corners or a home indicator take from the screen, in pixels (0 where the
  // platform reports none). Interface that must stay readable keeps inside them.
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
  };
  static Insets safeInsets();
  static void SetSafeInsets(const Insets& insets);
};

}  // namespace cc
