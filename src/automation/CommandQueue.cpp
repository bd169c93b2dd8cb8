/*
 * Takes command texts in arrival order and hands them to the runner one at a time, parsing each
 * only when its turn comes. Submit queues a text or records a refusal, and Tick drains the queue
 * until a command stays running. Start and the runner's callback both end in Finish, which fills
 * the list that Tick returns. Between Ticks, running_ alone holds the queue back.
 */
#include "automation/CommandQueue.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "base/JsonInput.h"

namespace cc {

int CommandQueue::Submit(std::string_view text) {
  const int id = nextId_++;
  // The min caps what an oversized text adds at 65537 bytes, so the sum cannot overflow. Such a
  // text must find room here, although only its rejection is queued.
  if (queue_.size() >= kMaxQueuedCommands ||
      queuedBytes_ + std::min(text.size(), kMaxCommandBytes + 1) > kMaxQueuedBytes) {
    refused_.push_back({id, false,
                        "command refused: " + std::to_string(queue_.size()) + " commands (" +
                            std::to_string(queuedBytes_) + " bytes) are waiting; the limit is " +
                            std::to_string(kMaxQueuedCommands) + " commands or " +
                            std::to_string(kMaxQueuedBytes) + " bytes, so wait for some to finish"});
    return id;
  }
  if (text.size() > kMaxCommandBytes)
    queue_.push_back({id, "",
                      "command too long: " + std::to_string(text.size()) + " bytes; the limit is " +
                          std::to_string(kMaxCommandBytes)});
  else
    queue_.push_back({id, std::string(text), ""});
  queuedBytes_ += queue_.back().text.size();
  return id;
}

std::vector<CommandOutcome> CommandQueue::Tick() {
  while (running_ == 0 && !queue_.empty()) {
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= entry.text.size();
    Start(entry);
  }
  std::vector<CommandOutcome> out;
  out.swap(refused_);
  out.insert(out.end(), finished_.begin(), finished_.end());
  finished_.clear();
  return out;
}

void CommandQueue::Start(const Entry& entry) {
  if (!entry.rejection.empty()) {
    Finish(entry.id, entry.rejection);
    return;
  }
  JsonInputError bad;
  const nlohmann::json command = ParseJsonInput(entry.text, &bad);
  if (command.is_discarded()) {
    Finish(entry.id, "malformed command (column " + std::to_string(bad.column) + ": " + bad.problem + ")");
    return;
  }
  if (!command.is_object()) {
    Finish(entry.id, "malformed command (not a JSON object): " + entry.text);
    return;
  }
  if (!runner_) {
    Finish(entry.id, "no command runner is installed");
    return;
  }
  // Set before the runner is called, because done may be called inside that call. Set afterwards,
  // it would mark a finished command as running and Tick would start nothing more.
  running_ = entry.id;
  const int id = entry.id;
  // Shared so that copies of done agree on whether it was called.
  auto called = std::make_shared<bool>(false);
  runner_(command, [this, id, called](const std::string& error) {
    assert(!*called && "a command reported its end twice");
    if (*called) return;
    *called = true;
    if (running_ == id) running_ = 0;
    Finish(id, error);
  });
}

void CommandQueue::Finish(int id, const std::string& error) {
  finished_.push_back({id, error.empty(), error});
}

}  // namespace cc
