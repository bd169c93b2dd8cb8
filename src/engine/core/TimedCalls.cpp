/*
 * Keeps timed calls in the order they were added; cancelling only clears the owner, and RunDue
 * erases such records after its loop, so a callback can add or cancel calls without shifting the
 * indexes being walked.
 */
#include "core/TimedCalls.h"

#include "core/World.h"

namespace cc {

void TimedCalls::Add(Component* owner, std::function<void()> fn, float delay, float rate) {
  calls_.push_back(Record{owner, std::move(fn), clock_.time + delay, rate, nextSeq_++});
}

void TimedCalls::CancelAllOf(const Component* owner) {
  for (auto& call : calls_)
    if (call.owner == owner) call.owner = nullptr;
}

bool TimedCalls::Has(const Component* owner) const {
  for (auto& call : calls_)
    if (call.owner == owner) return true;
  return false;
}

void TimedCalls::RunDue() {
  constexpr double kEpsilon = GameTime::kTimeEpsilon;
  const uint64_t lastSeq = nextSeq_;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].seq >= lastSeq || !calls_[i].owner) continue;
    if (clock_.time + kEpsilon < calls_[i].due) continue;
    auto fn = calls_[i].fn;  // the call may add calls and move the vector
    if (calls_[i].rate > 0) {
      // With due 1.0, rate 0.5 and the clock at 2.2, next goes 1.5, 2.0, 2.5: one call now, then
      // one at 2.5.
      double next = calls_[i].due + calls_[i].rate;
      while (next <= clock_.time + kEpsilon) next += calls_[i].rate;  // no catch-up bursts
      calls_[i].due = next;
    } else {
      calls_[i].owner = nullptr;
    }
    fn();
  }
  std::erase_if(calls_, [](const Record& r) { return !r.owner; });
}

}  // namespace cc
