// Awaitable tasks that resume on the main thread.
//
// A Task starts running when it is called (up to its first co_await) and may be awaited by any number of
// other tasks, or dropped (fire and forget) without leaking: the coroutine frame frees itself at its end.
//   Task Run() { co_await Delay(50); co_await NextFrame(); co_await WhenAll(tasks); co_await someTask; }
// Delay(ms): elapsed time grows by deltaTime from the frame after the call and completes in the task phase
// of the first frame where it reaches ms. NextFrame: the next frame's task phase. Yield: the next run of
// the task phase. An already completed task continues at once.
#pragma once

#include <memory>
#include <vector>

#include "core/Coro.h"

namespace cc {

namespace detail {
struct TaskState {
  bool done = false;
  std::vector<coro::coroutine_handle<>> waiters;
  ~TaskState();
  void Complete();
};
// Resumes a suspended task and then every waiter its completion hands on, one after another, so that a long
// chain of completions runs in constant stack depth whether or not the compiler turns the hand-over into a
// tail call (unoptimised builds do not). Every place that resumes a task goes through here.
void ResumeChain(coro::coroutine_handle<> h);
}  // namespace detail

class [[nodiscard]] Task {
 public:
  struct promise_type;
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState> s) : state_(std::move(s)) {}

  // An empty task counts as completed.
  bool IsCompleted() const { return !state_ || state_->done; }
  // Marks a deliberate fire-and-forget.
  void Forget() const {}

  struct Awaiter {
    std::shared_ptr<detail::TaskState> state;
    coro::coroutine_handle<> waiting;
    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(coro::coroutine_handle<> h) {
      waiting = h;
      state->waiters.push_back(h);
    }
    void await_resume() const noexcept {}
    // A waiter ended while suspended (CancelAll) leaves the task it waited on: a later completion must
    // not resume a destroyed coroutine.
    ~Awaiter();
  };
  Awaiter operator co_await() const { return Awaiter{state_, nullptr}; }

  // Number of task coroutines currently suspended (for leak checks).
  static int LiveCount();
  // Destroys every suspended task without resuming it (scene unload, shutdown).
  static void CancelAll();

  struct promise_type {
    std::shared_ptr<detail::TaskState> state = std::make_shared<detail::TaskState>();
    promise_type* prev = nullptr;
    promise_type* next = nullptr;
    promise_type();
    ~promise_type();
    Task get_return_object() { return Task(state); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#ifdef CC_CORO_NO_SYMMETRIC_TRANSFER
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
#else
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

 private:
  std::shared_ptr<detail::TaskState> state_;
};

// A task completed by hand (bridges callbacks, e.g. tween completion, into tasks).
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState>()) {}
  Task task() const { return Task(state_); }
  void SetResult() {
    if (!state_->done) state_->Complete();
  }

 private:
  std::shared_ptr<detail::TaskState> state_;
};

struct DelayAwaiter {
  int milliseconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h);
  void await_resume() const noexcept {}
};
struct NextFrameAwaiter {
  bool yieldOnly;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h);
  void await_resume() const noexcept {}
};

inline DelayAwaiter Delay(int milliseconds) { return DelayAwaiter{milliseconds}; }
inline NextFrameAwaiter NextFrame() { return NextFrameAwaiter{false}; }
inline NextFrameAwaiter Yield() { return NextFrameAwaiter{true}; }
// Completes when every task of the list has completed; at once for an empty list.
Task WhenAll(std::vector<Task> tasks);

}  // namespace cc
