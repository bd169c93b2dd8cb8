// CommandQueue: automation commands handed in from outside the game loop, run one at a time.
//
// The web page submits command texts at any moment; the game loop calls Tick once per frame, which starts the
// next command when none is running and hands back the commands that finished. A runner that finishes a
// command at once (a raw pointer move, a store write) lets the next one start in the same Tick, so only
// commands that wait for game time take frames.
#pragma once

#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

struct CommandOutcome {
  int id = 0;
  bool ok = false;
  std::string error;  // empty when ok
};

class CommandQueue {
 public:
  // Reports the end of one command, once; an empty error means it succeeded.
  using Done = std::function<void(const std::string& error)>;
  // Starts one command; calls done when it has finished, now or on a later frame.
  using Runner = std::function<void(const nlohmann::json& command, Done done)>;

  void SetRunner(Runner runner) { runner_ = std::move(runner); }

  // The longest command text taken, in bytes: far above any real command, small enough to hold in memory.
  static constexpr size_t kMaxCommandBytes = 64 * 1024;

  // The most commands waiting at once, and the most bytes of their texts: far more than a page has reason to
  // queue, small enough that a page that never waits cannot fill the game's memory.
  static constexpr size_t kMaxQueuedCommands = 4096;
  static constexpr size_t kMaxQueuedBytes = 8u << 20;

  // Queues one command (a JSON object as text) and returns its id, counting from 1. A text that is not a JSON
  // object, is nested too deeply or is longer than kMaxCommandBytes is answered with an error at the next
  // Tick, in its turn. While the queue is full (kMaxQueuedCommands waiting, or kMaxQueuedBytes of text) a new
  // command is refused at once: it is not queued, and the next Tick answers it with the reason.
  int Submit(std::string_view text);

  // Starts queued commands while none is running and returns every outcome since the previous Tick: the
  // refusals of a full queue first, then the others in the order the commands were submitted.
  std::vector<CommandOutcome> Tick();

  // No command is queued or running.
  bool Idle() const { return queue_.empty() && running_ == 0; }

 private:
  struct Entry {
    int id;
    std::string text;
    std::string rejection;  // why the text was refused before queueing; empty when it was taken
  };
  void Start(const Entry& entry);
  void Finish(int id, const std::string& error);

  Runner runner_;
  std::deque<Entry> queue_;
  size_t queuedBytes_ = 0;
  std::vector<CommandOutcome> refused_;  // refused by a full queue since the last Tick
  std::vector<CommandOutcome> finished_;
  int running_ = 0;  // id of the running command, 0 when none
  int nextId_ = 1;
};

}  // namespace cc
