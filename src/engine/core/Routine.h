// Frame routines: coroutines owned by a component that wait across frames.
//
//   Routine Blink(Light* l) { while (true) { l->Toggle(); co_await WaitForSeconds(0.5f); } }
//   handle = StartCoroutine(Blink(light));
//
// Waits: WaitForSeconds (scaled game time; resumes in the routine phase of the first later frame whose time
// reaches the target), WaitForFrame (the next frame's routine phase), WaitForEndOfFrame (after drawing, same
// frame), and `co_await handle` for another routine (resumes in the routine phase once it has finished).
#pragma once

#include <cstdint>

#include "core/Coro.h"

namespace cc {

struct WaitForSeconds {
  float seconds;
};
struct WaitForFrame {};
struct WaitForEndOfFrame {};

// Identifies a started routine; empty when zero. Stale handles are harmless.
struct RoutineHandle {
  uint64_t id = 0;
  bool IsSet() const { return id != 0; }
  void Reset() { id = 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

enum class RoutineWait { None, Frame, Seconds, EndOfFrame, Routine };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double due = 0;
    uint64_t waitOn = 0;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    coro::suspend_always await_transform(WaitForSeconds w);
    coro::suspend_always await_transform(WaitForFrame) {
      wait = RoutineWait::Frame;
      return {};
    }
    coro::suspend_always await_transform(WaitForEndOfFrame) {
      wait = RoutineWait::EndOfFrame;
      return {};
    }
    coro::suspend_always await_transform(RoutineHandle h) {
      wait = RoutineWait::Routine;
      waitOn = h.id;
      return {};
    }
  };

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  // Hands the coroutine to the scheduler.
  coro::coroutine_handle<promise_type> Release() {
    auto h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : h_(h) {}
  coro::coroutine_handle<promise_type> h_;
};

}  // namespace cc
