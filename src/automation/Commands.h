// Commands: every kind of script command, in one table. A kind has a name (the command object's key), a check
// of the command before it is queued, a start when it becomes the running command, and a step that runs it
// frame by frame. A new command is one entry of the table (Commands.cpp) and its section in
// docs/automation.md.
//
// Commands act on the game through the pointer (core/Input) and the automation registry, and on the run
// through its CommandHost: the app that steps the frames.
#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "automation/Script.h"
#include "base/Math.h"

namespace cc {

// What a command may ask of the run that executes it.
class CommandHost {
 public:
  virtual ~CommandHost() = default;
  virtual double Now() const = 0;  // game time
  virtual float FrameTime() const = 0;
  // Uses this frame time (seconds) from the next frame on.
  virtual void SetFrameTime(float seconds) = 0;
  // A command failed: `status` is the exit status a script run stops with.
  virtual void Fail(int status, const std::string& message) = 0;
  // Writes settings-store keys from a "set" object.
  virtual void ApplySettings(const nlohmann::json& values) = 0;
  // Write the state, or a PNG of the current frame, to path; each returns why it could not (naming the file),
  // or empty.
  virtual std::string WriteDump(const std::string& path) = 0;
  virtual std::string Screenshot(const std::string& path) = 0;
  virtual void Quit() = 0;
  // Ends the game as a kill would and starts it again on the same store.
  virtual void Relaunch() = 0;
  // Pauses or resumes the game (for the automation's own reason: the shells' reasons stand on their own).
  virtual void SetPaused(bool paused) = 0;
};

// How a step left its command.
enum class CommandStep {
  Done,   // finished: the next command may start at once
  Again,  // not finished, and wants no frame: step it again now
  Frame,  // not finished: step a frame, then step it again
};

struct CommandKind;

// The running command and everything its steps keep between frames.
struct RunningCommand {
  ScriptCommand command;
  const CommandKind* kind = nullptr;
  std::string where;  // "FILE:LINE" of a script's command, "command" for one from the page
  double target = 0;  // wait: game time to reach; until: deadline
  double timeout = 0;
  long long framesLeft = 0;
  // A pointer glide in progress.
  bool gliding = false;
  Vector2 from, to;
  int glideFrames = 0, glideDone = 0, dwellLeft = 0;
  std::deque<nlohmann::json> subSteps;  // chain: press, moves, release
};

struct CommandKind {
  const char* name;
  // The problem with a command of this kind (the whole object), or empty.
  std::string (*check)(const std::string& name, const nlohmann::json& command);
  // Runs once when the command becomes the running one (may be null).
  void (*start)(RunningCommand& run, CommandHost& host);
  CommandStep (*step)(RunningCommand& run, CommandHost& host);
  // Only lets game time pass (the automatic player plays on meanwhile).
  bool letsTimePass = false;
};

// Every kind, in the order their names are looked for in a command object.
const std::vector<CommandKind>& CommandKinds();
const CommandKind* FindCommandKind(const std::string& name);

// Makes `command` the running one in `run` (a fresh RunningCommand): looks up its kind and starts it.
void StartCommand(RunningCommand& run, ScriptCommand command, std::string where, CommandHost& host);
// One step of the running command (a pointer glide in progress first).
CommandStep StepCommand(RunningCommand& run, CommandHost& host);

}  // namespace cc
