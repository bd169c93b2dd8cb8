/*
 * Describes each script command as a table entry with a check, an optional start and a step, and
 * drives the running command through them. StartCommand looks up the kind and runs its start;
 * StepCommand is then called repeatedly, and its result tells the caller to step again at once,
 * let a frame pass or go on to the next command. A move only sets up a glide, which StepCommand
 * plays out before the kind's own step runs again. The steps read their values without testing the
 * types, so a command must have passed its check first.
 */
#include "automation/Commands.h"

#include <climits>
#include <cstdio>

#include "automation/Automation.h"
#include "automation/PointerGlide.h"
#include "base/Input.h"
#include "base/Log.h"
#include "core/World.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
using nlohmann::json;

constexpr double kDefaultUntilTimeout = 30.0;

// The kind's name is also the key of its argument, so {"wait": 2} yields 2. The key must be
// present, as the const operator[] cannot insert it.
const json& Value(const RunningCommand& r) { return r.command.body[r.command.kind]; }

// --- checks ---

bool IsCellIndex(const json& v) {
  // Compared in the unsigned type, because a huge unsigned value read as a signed one could turn
  // negative or small.
  if (v.is_number_unsigned())
    return v.get<unsigned long long>() <= static_cast<unsigned long long>(kMaxCellIndex);
  return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= kMaxCellIndex;
}
// Settings hold 32-bit ints; a larger integer is not one of them.
bool IsInt(const json& v) {
  // 18446744073709551615 is refused here; read as long long it would become -1 and pass the signed
  // test below.
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT_MAX;
  return v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
}
// A number in [low, high]; NaN and the infinities (1e999 parses as one) are never within.
bool InRange(const json& v, double low, double high) {
  return v.is_number() && v.get<double>() >= low && v.get<double>() <= high;
}
// The cast cuts off the fraction, so 0.5 would print as 0. It suits whole-number limits only, and
// the dt check writes its limits out as text.
std::string Num(double v) { return std::to_string(static_cast<long long>(v)); }
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }
bool IsPoint(const json& v) {
  return v.is_array() && v.size() == 2 && InRange(v[0], -kMaxPointerPixels, kMaxPointerPixels) &&
         InRange(v[1], -kMaxPointerPixels, kMaxPointerPixels);
}
// A non-empty string of at most maxBytes.
bool IsText(const json& v, size_t maxBytes) {
  return v.is_string() && !v.get_ref<const std::string&>().empty() &&
         v.get_ref<const std::string&>().size() <= maxBytes;
}

const std::string kCellIndex = "a cell index (an integer from 0 to " + Num(kMaxCellIndex) + ")";
const std::string kPixels =
    "numbers from -" + Num(kMaxPointerPixels) + " to " + Num(kMaxPointerPixels) + " pixels";

std::string CheckCell(const std::string& name, const json& c) {
  if (!IsCellIndex(c[name])) return Quoted(name) + " needs " + kCellIndex;
  return "";
}
// JSON numbers do not equal booleans, so 1 is refused as well as false.
std::string CheckTrue(const std::string& name, const json& c) {
  if (c[name] != true) return Quoted(name) + " takes true";
  return "";
}
std::string CheckFileName(const std::string& name, const json& c) {
  if (!IsText(c[name], kMaxPathBytes))
    return Quoted(name) + " needs a file name of at most " + Num(kMaxPathBytes) + " bytes";
  return "";
}

// --- the pointer ---

void Press(Vector2 p) { Input::Feed({PointerAction::Press, p}); }

// The screen point of a cell, or a failed command when the board has no such cell.
bool CellPoint(RunningCommand& r, CommandHost& host, int index, Vector2& out) {
  // The check can only hold an index against a fixed limit. Whether the present board has the cell
  // is known only when the step runs.
  auto p = Automation::CellScreenPoint(index);
  if (!p) {
    host.Fail(2, r.where + ": there is no cell " + std::to_string(index) + " on this board");
    return false;
  }
  out = *p;
  return true;
}

// One pointer step of press, move or release (alone or as part of a chain); false when it failed.
bool PointerStep(RunningCommand& r, CommandHost& host, const std::string& kind, const json& arg) {
  Vector2 p;
  if (kind == "press") {
    if (!CellPoint(r, host, arg.get<int>(), p)) return false;
    Press(p);
  } else if (kind == "move") {
    if (!CellPoint(r, host, arg.get<int>(), p)) return false;
    // The glide starts where the pointer is now, not at the previous cell, so a move can follow on
    // from whatever pointer command came before it.
    r.from = Input::rawPosition();
    r.to = p;
    r.glideFrames = PointerGlide::GlideFrames(r.from, r.to);
    r.glideDone = 0;
    r.dwellLeft = PointerGlide::DwellFrames(host.FrameTime());
    // Passes control to StepGlide: StepCommand does not call the kind's own step again until this
    // is false.
    r.gliding = true;
  } else if (kind == "release") {
    Input::FeedUp();
  }
  return true;
}

// press, move and release: one pointer step, then the glide (a move's) until it has rested.
CommandStep StepPointer(RunningCommand& r, CommandHost& host) {
  // framesLeft serves as a flag here: 0 on the first call, 1 once the pointer step was made. A
  // move returns Again with gliding set, StepGlide uses up the frames, and the next call finds 1
  // and returns Done instead of starting the move a second time. A press or release is done on its
  // first call.
  if (r.framesLeft == 0) {
    r.framesLeft = 1;
    if (!PointerStep(r, host, r.command.kind, Value(r))) return CommandStep::Done;
  }
  return r.gliding ? CommandStep::Again : CommandStep::Done;
}

// One frame of a glide: the pointer a step nearer the target, then rests there.
CommandStep StepGlide(RunningCommand& r) {
  // With 4 glide frames and a dwell of 2, the first four calls feed points at 0.25, 0.5, 0.75 and
  // 1 of the way, and the next two only count the dwell down; the sixth clears gliding. With 0
  // glide frames this branch is skipped, so there is no division by zero.
  if (r.glideDone < r.glideFrames) {
    r.glideDone += 1;
    float t = static_cast<float>(r.glideDone) / static_cast<float>(r.glideFrames);
    Vector2 p = Vector2::Lerp(r.from, r.to, t);
    Input::FeedMove(p.x, p.y);
  } else {
    r.dwellLeft -= 1;
  }
  if (r.glideDone >= r.glideFrames && r.dwellLeft <= 0) r.gliding = false;
  return CommandStep::Frame;
}

// The lambdas capture nothing because they are stored as plain function pointers. Whatever a step
// must remember between calls goes into RunningCommand.
const std::vector<CommandKind> kKinds = {
    {.name = "wait",
     .check = [](const std::string&, const json& c) -> std::string {
       if (!InRange(c["wait"], 0, kMaxWaitSeconds))
         return "\"wait\" needs a non-negative number of seconds, at most " + Num(kMaxWaitSeconds);
       return "";
     },
     .start = [](RunningCommand& r, CommandHost& host) { r.target = host.Now() + Value(r).get<double>(); },
     .step =
         [](RunningCommand& r, CommandHost& host) {
           // The epsilon absorbs rounding in the game time, so a wait does not cost one more frame
           // when the clock stands a hair short of the target.
           return host.Now() + GameTime::kTimeEpsilon >= r.target ? CommandStep::Done : CommandStep::Frame;
         },
     .letsTimePass = true},
    {.name = "frames",
     .check = [](const std::string&, const json& c) -> std::string {
       // An unsigned value beyond the range of long long reads as negative, so the test for
       // negative numbers refuses it too.
       if (!c["frames"].is_number_integer() || c["frames"].get<long long>() < 0 ||
           c["frames"].get<long long>() > kMaxFrames)
         return "\"frames\" needs a non-negative integer, at most " + Num(kMaxFrames);
       return "";
     },
     .start = [](RunningCommand& r, CommandHost&) { r.framesLeft = Value(r).get<long long>(); },
     .step =
         [](RunningCommand& r, CommandHost&) {
           // {"frames": 2} returns Frame twice and Done on the third call, so two frames pass; 0
           // is done without one.
           if (r.framesLeft <= 0) return CommandStep::Done;
           r.framesLeft -= 1;
           return CommandStep::Frame;
         },
     .letsTimePass = true},
    {.name = "until",
     .check = [](const std::string&, const json& c) -> std::string {
       const json& v = c["until"];
       if (!IsText(v, kMaxNameBytes))
         return "\"until\" needs a condition string of at most " + Num(kMaxNameBytes) + " bytes";
       // InRange lets 0 through, so zero needs its own test.
       if (c.contains("timeout") && (!InRange(c["timeout"], 0, kMaxWaitSeconds) || c["timeout"] == 0))
         return "\"timeout\" needs a positive number of seconds, at most " + Num(kMaxWaitSeconds);
       return "";
     },
     .start =
         [](RunningCommand& r, CommandHost& host) {
           const json& c = r.command.body;
           r.timeout = c.contains("timeout") ? c["timeout"].get<double>() : kDefaultUntilTimeout;
           r.target = host.Now() + r.timeout;
         },
     .step =
         [](RunningCommand& r, CommandHost& host) {
           const std::string condition = Value(r).get<std::string>();
           // Evaluated before the deadline is looked at, so a condition that comes true on the
           // frame the time runs out still succeeds. An empty result means the condition is
           // unknown and fails with status 2; a timeout fails with status 1.
           auto holds = Automation::Evaluate(condition);
           if (!holds) {
             host.Fail(2, r.where + ": unknown condition '" + condition + "'");
             return CommandStep::Done;
           }
           if (*holds) return CommandStep::Done;
           if (host.Now() >= r.target) {
             char timeout[32];
             // %g prints 30 where std::to_string would print 30.000000.
             std::snprintf(timeout, sizeof timeout, "%g", static_cast<double>(r.timeout));
             host.Fail(1, r.where + ": condition '" + condition + "' was not met within " + timeout + " s");
             return CommandStep::Done;
           }
           return CommandStep::Frame;
         },
     .letsTimePass = true},
    {.name = "press", .check = CheckCell, .start = nullptr, .step = StepPointer},
    {.name = "move", .check = CheckCell, .start = nullptr, .step = StepPointer},
    {.name = "release", .check = CheckTrue, .start = nullptr, .step = StepPointer},
    {.name = "chain",
     .check = [](const std::string&, const json& c) -> std::string {
       const json& v = c["chain"];
       if (!v.is_array() || v.empty() || v.size() > kMaxChainCells)
         return "\"chain\" needs a non-empty list of at most " + Num(kMaxChainCells) + " cell indices";
       for (size_t i = 0; i < v.size(); ++i)
         if (!IsCellIndex(v[i])) return "\"chain\" entry " + std::to_string(i) + " needs " + kCellIndex;
       return "";
     },
     .start =
         [](RunningCommand& r, CommandHost&) {
           // [3, 4, 5] becomes press 3, move 4, move 5, release. A single cell is pressed and
           // released with no move between.
           const json& v = Value(r);
           r.subSteps.push_back({{"press", v[0]}});
           for (size_t i = 1; i < v.size(); ++i) r.subSteps.push_back({{"move", v[i]}});
           r.subSteps.push_back({{"release", true}});
         },
     .step =
         [](RunningCommand& r, CommandHost& host) {
           if (r.subSteps.empty()) return CommandStep::Done;
           // Copied before the pop, because the iterator below points into this object and the
           // front element is destroyed by then.
           json step = r.subSteps.front();
           r.subSteps.pop_front();
           auto it = step.begin();
           if (!PointerStep(r, host, it.key(), it.value())) return CommandStep::Done;
           // The press is seen for a frame before the glide begins.
           return it.key() == "press" ? CommandStep::Frame : CommandStep::Again;
         }},
    {.name = "pointer",
     .check = [](const std::string&, const json& c) -> std::string {
       const json& v = c["pointer"];
       // Exactly one key is allowed, so the order in which the step tests them cannot matter, and
       // its last branch can take "up" for granted.
       const bool ok = v.is_object() && v.size() == 1 &&
                       (v.contains("down")   ? IsPoint(v["down"])
                        : v.contains("move") ? IsPoint(v["move"])
                                             : v.contains("up") && v["up"] == true);
       if (!ok)
         return std::string(
                    "\"pointer\" needs one of {\"down\": [x, y]}, {\"move\": [x, y]}, {\"up\": true}; ") +
                "x and y are " + kPixels;
       return "";
     },
     .start = nullptr,
     .step =
         [](RunningCommand& r, CommandHost&) {
           const json& v = Value(r);
           if (v.contains("down")) {
             Press({v["down"][0].get<float>(), v["down"][1].get<float>()});
           } else if (v.contains("move")) {
             Input::FeedMove(v["move"][0].get<float>(), v["move"][1].get<float>());
           } else {
             Input::FeedUp();
           }
           return CommandStep::Done;
         }},
    {.name = "tap",
     .check = [](const std::string&, const json& c) -> std::string {
       if (!IsText(c["tap"], kMaxNameBytes))
         return "\"tap\" needs a control name of at most " + Num(kMaxNameBytes) + " bytes";
       return "";
     },
     .start = nullptr,
     .step =
         [](RunningCommand& r, CommandHost& host) {
           const std::string name = Value(r).get<std::string>();
           // Several controls may share a name, such as the two states of a switch, so a hidden
           // match is passed over and the search goes on. The first visible one is pressed and
           // released within this step, with no frame between.
           for (auto& ctl : Automation::Controls())
             if (ctl.name == name && ctl.visible) {
               Press(ctl.screen);
               Input::FeedUp();
               return CommandStep::Done;
             }
           host.Fail(1, r.where + ": no visible control named '" + name + "'");
           return CommandStep::Done;
         }},
    {.name = "set",
     .check = [](const std::string&, const json& c) -> std::string {
       const json& v = c["set"];
       if (!v.is_object() || v.size() > kMaxSetItems)
         return "\"set\" needs an object of at most " + Num(kMaxSetItems) + " keys and values";
       // The message for an overlong key gives only its length. The later messages can quote the
       // key, since by then it is known to be within the limit.
       for (auto& [k, val] : v.items())
         if (std::string problem = KeyProblem(k); !problem.empty())
           return "\"set\": " + problem;
         else if (k.size() > kMaxNameBytes)
           return "\"set\": a key is " + std::to_string(k.size()) + " bytes long; the limit is " +
                  Num(kMaxNameBytes);
         else if (!IsInt(val) && !val.is_string())
           return "\"set\" value of '" + k + "' must be an integer or a string";
         else if (val.is_string() && val.get_ref<const std::string&>().size() > kMaxSetTextBytes)
           return "\"set\" value of '" + k + "' is longer than " + Num(kMaxSetTextBytes) + " bytes";
       return "";
     },
     .start = nullptr,
     .step =
         [](RunningCommand& r, CommandHost& host) {
           host.ApplySettings(Value(r));
           return CommandStep::Done;
         }},
    {.name = "dump",
     .check = CheckFileName,
     .start = nullptr,
     .step =
         [](RunningCommand& r, CommandHost& host) {
           if (std::string problem = host.WriteDump(Value(r).get<std::string>()); !problem.empty())
             host.Fail(2, r.where + ": " + problem);
           return CommandStep::Done;
         }},
    {.name = "screenshot",
     .check = CheckFileName,
     .start = nullptr,
     .step =
         [](RunningCommand& r, CommandHost& host) {
           if (std::string problem = host.Screenshot(Value(r).get<std::string>()); !problem.empty())
             host.Fail(2, r.where + ": " + problem);
           return CommandStep::Done;
         }},
    {.name = "dt",
     .check = [](const std::string&, const json& c) -> std::string {
       if (!InRange(c["dt"], kMinCommandFrameTime, kMaxCommandFrameTime))
         return "\"dt\" needs a frame time in seconds from 0.001 to 1";
       return "";
     },
     .start = nullptr,
     .step =
         [](RunningCommand& r, CommandHost& host) {
           host.SetFrameTime(Value(r).get<float>());
           return CommandStep::Done;
         }},
    {.name = "pause",
     .check = CheckTrue,
     .start = nullptr,
     .step =
         [](RunningCommand&, CommandHost& host) {
           host.SetPaused(true);
           return CommandStep::Done;
         }},
    {.name = "resume",
     .check = CheckTrue,
     .start = nullptr,
     .step =
         [](RunningCommand&, CommandHost& host) {
           host.SetPaused(false);
           return CommandStep::Done;
         }},
    {.name = "quit",
     .check = CheckTrue,
     .start = nullptr,
     .step =
         [](RunningCommand&, CommandHost& host) {
           host.Quit();
           return CommandStep::Done;
         }},
};

}  // namespace

const std::vector<CommandKind>& CommandKinds() { return kKinds; }

// The result points into kKinds, which is const, so it stays valid while the program runs. An
// unknown name gives null.
const CommandKind* FindCommandKind(const std::string& name) {
  for (const CommandKind& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

// Only command, kind and where are set here, which is why the run must be fresh: a leftover
// framesLeft of 1 would end a press before it was made, and leftover subSteps would play ahead of
// a new chain.
void StartCommand(RunningCommand& run, ScriptCommand command, std::string where, CommandHost& host) {
  run.command = std::move(command);
  // Read from run.command, since the parameter has just been moved from.
  run.kind = FindCommandKind(run.command.kind);
  run.where = std::move(where);
  if (run.kind && run.kind->start) run.kind->start(run, host);
}

CommandStep StepCommand(RunningCommand& run, CommandHost& host) {
  // The glide goes first, so a chain does not take up its next cell until the pointer has rested.
  // Below, a null kind counts as done, so a command of unknown kind ends at once.
  if (run.gliding) return StepGlide(run);
  return run.kind ? run.kind->step(run, host) : CommandStep::Done;
}

}  // namespace cc
