// TimedCalls: the world's timed calls (Component::Invoke and InvokeRepeating): a function called once after a
// delay, or every `rate` seconds, on the world's game time, until its owner cancels it or goes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace cc {

class Component;
struct GameTime;

class TimedCalls {
 public:
  explicit TimedCalls(const GameTime& clock) : clock_(clock) {}

  void Add(Component* owner, std::function<void()> fn, float delay, float rate);
  void CancelAllOf(const Component* owner);
  bool Has(const Component* owner) const;
  // Phase 8: the calls that are due, each once (a repeating call skips the periods it missed); calls added
  // meanwhile wait for the next frame.
  void RunDue();

 private:
  struct Record {
    Component* owner;  // null once cancelled or done
    std::function<void()> fn;
    double due;
    float rate;
    uint64_t seq;
  };
  const GameTime& clock_;
  std::vector<Record> calls_;
  uint64_t nextSeq_ = 1;
};

}  // namespace cc
