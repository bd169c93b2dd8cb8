/*
 * Feeds sequences of touch, mouse and cancel events to a PrimaryPointer and checks that they
 * collapse into one pointer with presses, moves and releases. A table row goes through Apply,
 * which turns events into calls, while a listener writes what it hears as text through Describe;
 * final state, counters and text are then compared. The text also pins the order of the changes,
 * which the counters cannot. The last test polls with TakeFrame instead, where press and release
 * are edges that the next call no longer reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PrimaryPointer.h"

namespace cc {
namespace {

// One input event: kind, touch id (touches only) and position.
struct Event {
  enum Kind { TouchStart, TouchMove, TouchEnd, MouseDown, MouseMove, MouseUp, Cancel } kind;
  long id;
  float x, y;
};

// Events go in without a frame being taken between them, so the rows test the running state and
// not the per-frame edges. A cancel uses neither id nor position, hence the zeros in its rows.
void Apply(PrimaryPointer& pointer, const std::vector<Event>& events) {
  for (const Event& e : events) {
    const Vector2 at{e.x, e.y};
    switch (e.kind) {
      case Event::TouchStart:
        pointer.TouchStart(e.id, at);
        break;
      case Event::TouchMove:
        pointer.TouchMove(e.id, at);
        break;
      case Event::TouchEnd:
        pointer.TouchEnd(e.id, at);
        break;
      case Event::MouseDown:
        pointer.MouseDown(at);
        break;
      case Event::MouseMove:
        pointer.MouseMove(at);
        break;
      case Event::MouseUp:
        pointer.MouseUp(at);
        break;
      case Event::Cancel:
        pointer.Cancel();
        break;
    }
  }
}

struct Case {
  std::string name;
  std::vector<Event> events;
  bool held;
  Vector2 position;
  // A move counts only while the pointer is held and when the position changes, so a hover to
  // (33,44) leaves 0 moves although the position follows it.
  int presses, moves, releases;
  std::string changes;  // what the listener heard: P/M/R with the position
};

// Coordinates are cut to whole numbers, and the trailing space parts one entry from the next: a
// move to (30,40) becomes "M(30,40) ", so an expected string ends in a space unless it is empty.
std::string Describe(const PointerEvent& e) {
  const Vector2 at = e.position;
  const char* kind = e.action == PointerAction::Press ? "P" : e.action == PointerAction::Move ? "M" : "R";
  return std::string(kind) + "(" + std::to_string(static_cast<int>(at.x)) + "," +
         std::to_string(static_cast<int>(at.y)) + ") ";
}

TEST(PrimaryPointerTest, EventSequencesGiveThePointerTheGameSees) {
  // A lift away from the last position counts as a move and then a release: down at (10,20) and up
  // at (15,25) gives one move and "P(10,20) M(15,25) R(15,25) ". A lift in place, as at (10,10),
  // gives no move.
  const Case cases[] = {
      {"a drag with one finger",
       {{Event::TouchStart, 7, 10, 20}, {Event::TouchMove, 7, 30, 40}, {Event::TouchMove, 7, 50, 60}},
       true,
       {50, 60},
       1,
       2,
       0,
       "P(10,20) M(30,40) M(50,60) "},
      {"lifting ends the press where the finger left",
       {{Event::TouchStart, 7, 10, 20}, {Event::TouchEnd, 7, 15, 25}},
       false,
       {15, 25},
       1,
       1,
       1,
       "P(10,20) M(15,25) R(15,25) "},
      {"a second finger neither moves nor lifts the pointer",
       {{Event::TouchStart, 1, 10, 10},
        {Event::TouchStart, 2, 90, 90},
        {Event::TouchMove, 2, 80, 80},
        {Event::TouchEnd, 2, 80, 80}},
       true,
       {10, 10},
       1,
       0,
       0,
       "P(10,10) "},
      {"a finger still down after the first lifted stays ignored",
       {{Event::TouchStart, 1, 10, 10},
        {Event::TouchStart, 2, 90, 90},
        {Event::TouchEnd, 1, 10, 10},
        {Event::TouchMove, 2, 70, 70},
        {Event::TouchEnd, 2, 70, 70}},
       false,
       {10, 10},
       1,
       0,
       1,
       "P(10,10) R(10,10) "},
      {"a new finger after the first lifted presses again",
       {{Event::TouchStart, 1, 10, 10}, {Event::TouchEnd, 1, 10, 10}, {Event::TouchStart, 3, 40, 50}},
       true,
       {40, 50},
       2,
       0,
       1,
       "P(10,10) R(10,10) P(40,50) "},
      {"mouse events derived from a touch are ignored",
       {{Event::TouchStart, 1, 10, 10},
        {Event::MouseDown, 0, 10, 10},
        {Event::MouseMove, 0, 60, 60},
        {Event::MouseUp, 0, 60, 60}},
       true,
       {10, 10},
       1,
       0,
       0,
       "P(10,10) "},
      {"a cancel lets the finger go where it was; its later moves and lift change nothing",
       {{Event::TouchStart, 7, 10, 20},
        {Event::TouchMove, 7, 30, 40},
        {Event::Cancel, 0, 0, 0},
        {Event::TouchMove, 7, 80, 80},
        {Event::TouchEnd, 7, 80, 80}},
       false,
       {30, 40},
       1,
       1,
       1,
       "P(10,20) M(30,40) R(30,40) "},
      {"after a cancel the held mouse button is ignored and a new finger presses",
       {{Event::MouseDown, 0, 5, 5},
        {Event::Cancel, 0, 0, 0},
        {Event::MouseUp, 0, 9, 9},
        {Event::Cancel, 0, 0, 0},
        {Event::TouchStart, 2, 40, 50}},
       true,
       {40, 50},
       2,
       0,
       1,
       "P(5,5) R(5,5) P(40,50) "},
      {"a mouse drag",
       {{Event::MouseDown, 0, 5, 5}, {Event::MouseMove, 0, 6, 8}, {Event::MouseUp, 0, 9, 9}},
       false,
       {9, 9},
       1,
       2,
       1,
       "P(5,5) M(6,8) M(9,9) R(9,9) "},
      {"hovering moves the position without counting a move",
       {{Event::MouseMove, 0, 33, 44}},
       false,
       {33, 44},
       0,
       0,
       0,
       ""},
      {"a touch ignores the mouse button held before it",
       {{Event::MouseDown, 0, 5, 5}, {Event::TouchStart, 1, 50, 50}, {Event::TouchEnd, 1, 50, 50}},
       true,
       {5, 5},
       1,
       0,
       0,
       "P(5,5) "},
      {"a move to the same place is not a move",
       {{Event::TouchStart, 1, 10, 10}, {Event::TouchMove, 1, 10, 10}},
       true,
       {10, 10},
       1,
       0,
       0,
       "P(10,10) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new pointer for each row keeps the counters and the finger being followed from carrying
    // over. The listener goes in before the events, or the first press would be missing from the
    // text.
    PrimaryPointer pointer;
    std::string changes;
    pointer.SetListener([&](const PointerEvent& e) { changes += Describe(e); });
    Apply(pointer, c.events);
    EXPECT_EQ(pointer.Current().held, c.held);
    EXPECT_EQ(pointer.Current().position, c.position);
    EXPECT_EQ(pointer.Presses(), c.presses);
    EXPECT_EQ(pointer.Moves(), c.moves);
    EXPECT_EQ(pointer.Releases(), c.releases);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST(PrimaryPointerTest, EdgesLastOneFrameAndATapBetweenFramesShowsBoth) {
  PrimaryPointer pointer;
  pointer.TouchStart(1, {10, 10});
  PointerState first = pointer.TakeFrame();
  EXPECT_TRUE(first.pressed && first.held && !first.released);
  PointerState second = pointer.TakeFrame();
  EXPECT_TRUE(!second.pressed && second.held && !second.released);

  // Finger 1 is still down from above, so a release, a press and a second release all fall between
  // two frames. The frame folds them into one pressed and one released with held false, at the
  // last position (20,20).
  pointer.TouchEnd(1, {10, 10});
  pointer.TouchStart(2, {20, 20});
  pointer.TouchEnd(2, {20, 20});
  PointerState tap = pointer.TakeFrame();
  EXPECT_TRUE(tap.pressed && tap.released && !tap.held);
  EXPECT_EQ(tap.position, (Vector2{20, 20}));
  PointerState after = pointer.TakeFrame();
  EXPECT_TRUE(!after.pressed && !after.released && !after.held);
}

}  // namespace
}  // namespace cc
