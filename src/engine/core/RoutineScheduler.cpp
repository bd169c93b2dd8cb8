/*
 * Resumes component coroutines according to the wait each one last left in its promise. Start runs
 * a body to its first wait, RunDue serves frame, time and routine waits, and RunEndOfFrame serves
 * the rest. Stopping only marks a record finished; the list shrinks in RunDue's closing Forget or
 * in Clear, so indexes stay valid while bodies start and stop routines.
 */
#include "core/RoutineScheduler.h"

#include <algorithm>
#include <unordered_set>

#include "core/World.h"

namespace cc {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto rec = std::make_unique<Record>();
  rec->id = nextId_++;
  rec->owner = owner;
  rec->h = routine.Release();
  Record* r = rec.get();
  // Registered before the first resume, because the body may already stop its owner's routines,
  // itself included.
  routines_.push_back(std::move(rec));
  byId_[r->id] = r;
  Resume(*r);
  return RoutineHandle{r->id};
}

void RoutineScheduler::Resume(Record& r) {
  auto h = r.h;
  h.promise().wait = RoutineWait::None;
  r.resuming = true;
  h.resume();
  r.resuming = false;
  // Stamped after the body ran: a frame wait asked for in frame 10 is due from frame 11.
  r.frameAsked = clock_.frameCount;
  if (h.done() || r.stopRequested) {
    r.finished = true;
    h.destroy();
    r.h = nullptr;
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle.IsSet()) return;
  auto it = byId_.find(handle.id);
  if (it == byId_.end() || it->second->finished) return;
  Record& r = *it->second;
  if (r.resuming) {
    // A coroutine cannot be destroyed while it is executing, so Resume destroys it at its next
    // suspension.
    r.stopRequested = true;
  } else {
    r.finished = true;
    if (r.h) r.h.destroy();
    r.h = nullptr;
  }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& r : routines_)
    if (r->owner == owner && !r->finished) Stop(RoutineHandle{r->id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->finished;
}

bool RoutineScheduler::IsDone(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->finished;  // unknown or already forgotten counts as done
}

int RoutineScheduler::Count() const {
  return static_cast<int>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->finished; }));
}

void RoutineScheduler::RunDue() {
  constexpr double kEpsilon = GameTime::kTimeEpsilon;
  // Routines started during this pass wait for the next one.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *routines_[i];
    if (r.finished || !r.h) continue;
    auto& p = r.h.promise();
    bool due = false;
    switch (p.wait) {
      case RoutineWait::Frame:
        due = r.frameAsked < clock_.frameCount;
        break;
      case RoutineWait::Seconds:
        // The frame test makes even a zero-second wait last until a later frame.
        due = r.frameAsked < clock_.frameCount && clock_.time + kEpsilon >= p.due;
        break;
      case RoutineWait::Routine:
        due = IsDone(p.waitOn);
        break;
      default:
        break;
    }
    if (due) Resume(*routines_[i]);
  }
  // Routines waiting for one that finished during this pass resume in the same phase.
  for (bool progressed = true; progressed;) {
    // If A waits on B and B on C, with A first in the list, one pass resumes B and the next A; a
    // pass that resumes nothing ends the loop.
    progressed = false;
    for (size_t i = 0; i < routines_.size(); ++i) {
      Record& r = *routines_[i];
      if (r.finished || !r.h) continue;
      auto& p = r.h.promise();
      if (p.wait == RoutineWait::Routine && IsDone(p.waitOn)) {
        Resume(r);
        progressed = true;
      }
    }
  }
  Forget();
}

// Forgets the finished records nobody can wait on any more.
void RoutineScheduler::Forget() {
  std::unordered_set<uint64_t> awaited;
  for (auto& r : routines_)
    if (!r->finished && r->h && r->h.promise().wait == RoutineWait::Routine)
      awaited.insert(r->h.promise().waitOn);
  std::erase_if(routines_, [&](const std::unique_ptr<Record>& r) {
    if (!r->finished || awaited.count(r->id)) return false;
    // The map holds raw pointers, so its entry goes before the record is freed.
    byId_.erase(r->id);
    return true;
  });
}

void RoutineScheduler::RunEndOfFrame() {
  // Routines started by these bodies lie beyond count and wait for the next call.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *routines_[i];
    if (r.finished || !r.h) continue;
    if (r.h.promise().wait == RoutineWait::EndOfFrame) Resume(r);
  }
}

void RoutineScheduler::Clear() {
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  routines_.clear();
  byId_.clear();
}

}  // namespace cc
