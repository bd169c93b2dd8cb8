// The native side of the page's command entry: any text submitted is answered once, in its turn, and a
// command that passes the checks reaches the runner.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/CommandQueue.h"
#include "automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cc::CommandQueue queue;
  queue.SetRunner([](const nlohmann::json& command, cc::CommandQueue::Done done) {
    std::string kind;
    done(cc::ValidateCommand(command, kind));
  });
  const int id = queue.Submit(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto outcomes = queue.Tick();
  if (outcomes.size() != 1 || outcomes[0].id != id || outcomes[0].ok == !outcomes[0].error.empty() ||
      !queue.Idle())
    __builtin_trap();
  return 0;
}
