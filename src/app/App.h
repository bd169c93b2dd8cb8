// App: one run of the game, shared by the headless runner, the desktop window and the web page.
// It sets up the store, the runtime and its scenes, and runs the frames: before each one the queued script
// commands (automation/Commands.h) and the automatic player, then the runtime's frame. At the end it writes
// the state dump and the screenshot.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "automation/Commands.h"
#include "core/World.h"
#include "runtime/Runtime.h"

namespace cc {

class App : private CommandHost {
 public:
  explicit App(Options options);
  ~App() override;

  // Sets everything up; returns an exit status to stop with, or -1 to run.
  int Init();
  // Runs what is due before the next frame and the frame itself (when one is due).
  // Returns false once the run has ended (quit, script done, max seconds, failed until).
  bool Frame(float frameSeconds);
  // Writes the dump and the screenshot; returns the exit status.
  int Finish();

  World& world() { return runtime_->world(); }
  Runtime& runtime() { return *runtime_; }
  const Runtime& runtime() const { return *runtime_; }
  const Options& options() const { return options_; }
  float frameTime() const;

  // Queues one command (web page); `done` runs when it has finished, with an error text or empty. A command
  // given a `done` that fails (no such cell, an `until` not met in time) reports it there and the run goes
  // on.
  void Enqueue(ScriptCommand command, std::function<void(const std::string&)> done = {});
  bool Idle() const { return queue_.empty() && !current_; }

  // Hooks the shells set.
  // Writes a PNG of the current frame; returns why it could not (naming the file), or empty.
  std::function<std::string(const std::string& path)> screenshot;
  // The automatic player, when --autoplay is given: called once per frame before the frame runs.
  std::function<void()> autoplay;
  // The built-in player behind `autoplay` (null without --autoplay).
  class AutoPlayer* autoPlayer() {
    return autoPlayer_.get();
  }
  // The session's input as a replay script (empty without --record or --monkey).
  std::string RecordedScript() const;

 private:
  struct Queued {
    ScriptCommand command;
    std::function<void(const std::string&)> done;
  };
  struct Running {
    RunningCommand run;
    std::function<void(const std::string&)> done;
    std::string error;  // why a page's command failed
  };
  bool StartNextCommand();
  RuntimeOptions RuntimeSetup(int width, int height) const;
  // Writes the state to path; returns why it could not (naming the file), or empty.
  std::string WriteDumpFile(const std::string& path);

  // CommandHost
  double Now() const override;
  float FrameTime() const override { return frameTime(); }
  void SetFrameTime(float seconds) override { dtOverride_ = seconds; }
  void Fail(int status, const std::string& message) override;
  void ApplySettings(const nlohmann::json& values) override;
  std::string WriteDump(const std::string& path) override { return WriteDumpFile(path); }
  std::string Screenshot(const std::string& path) override;
  void Quit() override { ended_ = true; }
  void Relaunch() override;
  void SetPaused(bool paused) override;

  Options options_;
  std::unique_ptr<class AudioClipLibrary> clips_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<class AutoPlayer> autoPlayer_;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<class Monkey> monkey_;  // desktop and headless only
#endif
  std::unique_ptr<class Recorder> recorder_;
  std::optional<float> dtOverride_;  // set by a script's `dt`
  std::deque<Queued> queue_;
  std::unique_ptr<Running> current_;
  bool scriptMode_ = false;
  bool ended_ = false;
  int exitStatus_ = 0;
  double timeBefore_ = 0;  // game time of the runs before the last relaunch
};

}  // namespace cc
