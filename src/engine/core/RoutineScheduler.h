// RoutineScheduler: the world's routines (Component::StartCoroutine), each found by its id. It resumes them
// in the order they were started, when what each waits for is due on the world's clock: the next frame, a
// number of seconds of game time, the end of the frame, or another routine's end.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Routine.h"

namespace cc {

class Component;
struct GameTime;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameTime& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait and keeps it; the owner must be able to run it (World checks).
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  int Count() const;
  // Phase 8: every routine whose wait is over, then those waiting on one that finished meanwhile.
  void RunDue();
  // Phase 12: the routines waiting for the end of the frame.
  void RunEndOfFrame();
  // Ends every routine at once (the world going).
  void Clear();

 private:
  struct Record {
    uint64_t id;
    Component* owner;
    coro::coroutine_handle<Routine::promise_type> h;
    int frameAsked = 0;
    bool finished = false;
    bool stopRequested = false;
    // Its body is executing (possibly further down the stack, below a routine it started): its frame must
    // not be destroyed until that resumption returns.
    bool resuming = false;
  };
  void Resume(Record& r);
  bool IsDone(uint64_t id) const;
  void Forget();

  const GameTime& clock_;
  std::vector<std::unique_ptr<Record>> routines_;  // in start order
  std::unordered_map<uint64_t, Record*> byId_;
  uint64_t nextId_ = 1;
};

}  // namespace cc
