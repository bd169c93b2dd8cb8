/*
 * Joins the page's JavaScript to the game through one shared Bridge. The page calls the exported C
 * functions to read the state or submit a command, and Tick carries finished outcomes back through
 * hooks on Module. The provider and the runner are set before frames begin calling Tick.
 */
#include <emscripten.h>

#include <string>

#include "app/WebBridge.h"

namespace cc::WebBridge {
namespace {

struct Bridge {
  std::function<nlohmann::json()> stateProvider;
  CommandQueue commands;
  // Owns the text whose pointer carchain_state_json returns, so it outlives the call; the next
  // call overwrites it, and the page must copy it before then.
  std::string stateText;
  bool started = false;
};

Bridge& Get() {
  static Bridge bridge;
  return bridge;
}

// clang-format off
EM_JS(void, carchain_settle, (int id, int ok, const char* error), {
  if (Module["carchainSettle"]) Module["carchainSettle"](id, ok !== 0, UTF8ToString(error));
});

EM_JS(void, carchain_ready, (), {
  if (Module["carchainReady"]) Module["carchainReady"]();
});

EM_JS(void, carchain_notify, (const char* name), {
  window.dispatchEvent(new CustomEvent("carchain:" + UTF8ToString(name)));
});
// clang-format on

}  // namespace

void SetStateProvider(std::function<nlohmann::json()> provider) { Get().stateProvider = std::move(provider); }
void SetCommandRunner(CommandQueue::Runner runner) { Get().commands.SetRunner(std::move(runner)); }

void Tick() {
  Bridge& bridge = Get();
  // The ready hook fires once, on the first Tick, before any outcome is settled.
  if (!bridge.started) {
    bridge.started = true;
    carchain_ready();
  }
  for (const CommandOutcome& outcome : bridge.commands.Tick())
    carchain_settle(outcome.id, outcome.ok ? 1 : 0, outcome.error.c_str());
}

void NotifyPage(const char* name) { carchain_notify(name); }

}  // namespace cc::WebBridge

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* carchain_state_json() {
  auto& bridge = cc::WebBridge::Get();
  const nlohmann::json state = bridge.stateProvider ? bridge.stateProvider() : nlohmann::json::object();
  // Strings may come from the store or content; a stray byte must not stop the dump.
  bridge.stateText = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return bridge.stateText.c_str();
}

EMSCRIPTEN_KEEPALIVE int carchain_run_command(const char* text, int length) {
  // Null text or a non-positive length is submitted as an empty command, so the caller still gets
  // Submit's result.
  return cc::WebBridge::Get().commands.Submit(text && length > 0 ? std::string_view(text, length) : "");
}

EMSCRIPTEN_KEEPALIVE int carchain_command_limit() {
  return static_cast<int>(cc::CommandQueue::kMaxCommandBytes);
}

}  // extern "C"
