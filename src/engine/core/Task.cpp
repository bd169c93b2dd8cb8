#include "core/Task.h"

#include <algorithm>
#include <cstdlib>

#include "core/World.h"

namespace cc {

namespace {
// Every task coroutine that has started and not yet finished, so that a scene unload can end them.
Task::promise_type* gLiveHead = nullptr;
int gLiveCount = 0;
bool gCancelling = false;
// The waiter a finishing task hands on to the ResumeChain loop below it, and how many such loops are running.
coro::coroutine_handle<> gHandOver;
int gChainDepth = 0;
}  // namespace

namespace detail {
TaskState::~TaskState() {
  // Coroutines still waiting on a task nobody can complete any more are ended with it.
  if (gCancelling) return;
  for (auto h : waiters) h.destroy();
}

void TaskState::Complete() {
  done = true;
  std::vector<coro::coroutine_handle<>> w;
  w.swap(waiters);
  for (auto h : w) ResumeChain(h);
}

void ResumeChain(coro::coroutine_handle<> h) {
  ++gChainDepth;
  while (h) {
    h.resume();
    h = gHandOver;
    gHandOver = nullptr;
  }
  --gChainDepth;
}
}  // namespace detail

Task::promise_type::promise_type() {
  next = gLiveHead;
  if (gLiveHead) gLiveHead->prev = this;
  gLiveHead = this;
  ++gLiveCount;
}

Task::promise_type::~promise_type() {
  if (prev) prev->next = next;
  if (next) next->prev = prev;
  if (gLiveHead == this) gLiveHead = next;
  --gLiveCount;
}

#ifdef CC_CORO_NO_SYMMETRIC_TRANSFER
void Task::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
  auto state = h.promise().state;  // keep the state alive past the frame
  state->done = true;
  std::vector<coro::coroutine_handle<>> w;
  w.swap(state->waiters);
  h.destroy();
  for (auto& waiter : w) waiter.resume();
}
#else
coro::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto state = h.promise().state;  // keep the state alive past the frame
  state->done = true;
  std::vector<coro::coroutine_handle<>> w;
  w.swap(state->waiters);
  h.destroy();
  if (w.empty()) return coro::noop_coroutine();
  // All but the last waiter resume here; the last after this frame has returned to the resuming loop (or by
  // symmetric transfer when no loop is below), so long chains don't grow the stack.
  for (size_t i = 0; i + 1 < w.size(); ++i) detail::ResumeChain(w[i]);
  if (gChainDepth == 0) return w.back();
  gHandOver = w.back();
  return coro::noop_coroutine();
}
#endif

void Task::promise_type::unhandled_exception() { std::abort(); }

Task::Awaiter::~Awaiter() {
  if (!waiting || !state) return;
  auto& w = state->waiters;
  w.erase(std::remove(w.begin(), w.end(), waiting), w.end());
}

int Task::LiveCount() { return gLiveCount; }

void Task::CancelAll() {
  gCancelling = true;
  while (gLiveHead) {
    auto h = coro::coroutine_handle<promise_type>::from_promise(*gLiveHead);
    h.destroy();
  }
  gCancelling = false;
}

void DelayAwaiter::await_suspend(coro::coroutine_handle<> h) { World::Get().AddDelay(h, milliseconds); }
void NextFrameAwaiter::await_suspend(coro::coroutine_handle<> h) { World::Get().AddNextFrame(h, yieldOnly); }

Task WhenAll(std::vector<Task> tasks) {
  for (auto& t : tasks) co_await t;
}

}  // namespace cc
