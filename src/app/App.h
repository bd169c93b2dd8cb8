// App: one run of the game, shared by the headless runner, the desktop window and the web page.
// It sets up the store, the random seed, the world and its scenes, runs script commands and the
// automatic player frame by frame, and writes the state dump and screenshot at the end.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Script.h"
#include "core/World.h"
#include "runtime/Runtime.h"

namespace cc {

class App {
 public:
  explicit App(Options options);
  ~App();

  // Sets everything up; returns an exit status to stop with, or -1 to run.
  int Init();
  // Runs what is due before the next frame and the frame itself (when one is due).
  // Returns false once the run has ended (quit, script done, max seconds, failed until).
  bool Frame(float frameSeconds);
  // Writes the dump and the screenshot; returns the exit status.
  int Finish();

  World& world() { return runtime_->world(); }
  const Options& options() const { return options_; }
  float frameTime() const;

  // Queues one command (web page); `done` runs when it has finished, with an error text or empty. A command
  // given a `done` that fails (no such cell, an `until` not met in time) reports it there and the run goes
  // on.
  void Enqueue(ScriptCommand command, std::function<void(const std::string&)> done = {});
  bool Idle() const { return queue_.empty() && !current_; }

  // Hooks the shells set.
  std::function<bool(const std::string& path)> screenshot;  // writes a PNG of the current frame
  // Writes settings-store keys from a script's "set" object.
  std::function<void(const nlohmann::json&)> applySettings;
  // The automatic player, when --autoplay is given: called once per frame before the frame runs.
  std::function<void()> autoplay;
  // The built-in player behind `autoplay` (null without --autoplay).
  class AutoPlayer* autoPlayer() {
    return autoPlayer_.get();
  }

 private:
  struct Running;
  bool StartCommand();
  // Returns true while the current command wants frames stepped; false when it has finished.
  bool ContinueCommand(bool& stepFrame);
  void Fail(int status, const std::string& message);
  bool WriteDump(const std::string& path);

  Options options_;
  std::unique_ptr<class AudioClipLibrary> clips_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<class AutoPlayer> autoPlayer_;
  struct Queued {
    ScriptCommand command;
    std::function<void(const std::string&)> done;
  };
  std::deque<Queued> queue_;
  std::unique_ptr<Running> current_;
  bool scriptMode_ = false;
  bool ended_ = false;
  int exitStatus_ = 0;
};

// Registers the program's scenes (build index 0: boot, 1: level) on a world; returns an error message
// naming the content file and problem, or empty.
std::string RegisterGameScenes(World& world);
// Registers the game's automation sections, conditions and controls.
void RegisterGameAutomation();
// The tutorial's state section, `step=N` condition and tap-to-continue control.
void RegisterTutorialAutomation();

}  // namespace cc
