// WebBridge: the automation interface of the web build, reached from the page as window.carchain.
//
//   window.carchain.state()     -> the state object, from the state provider
//   window.carchain.run(cmd)    -> a promise settled when the command runner reports cmd finished: resolved
//                                  with nothing, or rejected with an Error carrying the runner's message
//   window.carchain.ready       -> a promise resolved at the first frame
//
// The game installs the two hooks and calls Tick once per frame before its update; commands start and
// promises settle only there, on the game's own thread of control.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "automation/CommandQueue.h"

namespace cc::WebBridge {

void SetStateProvider(std::function<nlohmann::json()> provider);
void SetCommandRunner(CommandQueue::Runner runner);

void Tick();

// Tells the page something it may want to show: dispatches the DOM event "carchain:" + name on window.
void NotifyPage(const char* name);

}  // namespace cc::WebBridge

extern "C" {
// The state as JSON text; valid until the next call.
const char* carchain_state_json();
// Queues one command (a JSON object as text of length bytes, in the heap); returns the id its settlement will
// carry.
int carchain_run_command(const char* text, int length);
// The longest command text, in bytes, that is taken.
int carchain_command_limit();
}
