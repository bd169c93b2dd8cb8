#include "app/App.h"

#include <cstdio>
#include <string_view>

#include "app/PlatformStore.h"
#include "art/GameArt.h"
#include "art/GameClips.h"
#include "audio/AudioClip.h"
#include "automation/AutoPlayer.h"
#include "automation/Automation.h"
#include "automation/GameAutomation.h"
#include "automation/Monkey.h"
#include "automation/Recorder.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/VardoSDK.h"
#include "content/BoardContent.h"
#include "content/LevelScene.h"
#include "fx/FPSDisplay.h"
#include "platform/AudioDevice.h"
#include "platform/Process.h"
#include "store/SettingsStore.h"

namespace cc {

namespace {
constexpr float kDefaultHeadlessDt = 1.0f / 120.0f;
}  // namespace

App::App(Options options) : options_(std::move(options)) {}
// Users go before what they use: the autoplay closure holds a raw pointer to the player, the
// monkey was given the runtime's world, and the runtime was given a raw pointer to the clips.
App::~App() {
  autoplay = nullptr;
  autoPlayer_.reset();
#ifndef __EMSCRIPTEN__
  monkey_.reset();
#endif
  recorder_.reset();
  current_.reset();
  queue_.clear();
  runtime_.reset();
  clips_.reset();
  Automation::Clear();
}

// An override set during the run beats the dt option, which beats the default of 1/120 s.
float App::frameTime() const {
  if (dtOverride_) return *dtOverride_;
  if (options_.dt) return *options_.dt;
  return kDefaultHeadlessDt;
}

int App::Init() {
  FPSDisplay::shown = options_.showFps;

#ifndef __EMSCRIPTEN__
  // An installed game reads the content it was installed with.
  if (std::string share = InstalledShareDir("carchain"); !share.empty())
    SetInstalledContentDir(share + "/content");
#endif
  SettingsStore::SetCurrent(OpenPlatformStore(options_));
  if (std::string problem = ApplySetItems(SettingsStore::Current(), options_.sets); !problem.empty()) {
    Log::Error(problem);
    return 2;
  }
  VardoSDK::Reset();
  VardoSDK::SetDataDir(AnalyticsDir(options_));

  InstallGameArt();
  clips_ = std::make_unique<AudioClipLibrary>(SynthesizeGameClips());
  RuntimeOptions setup;
  if (options_.seedGiven) setup.seed = options_.seed;
  setup.width = options_.width;
  setup.height = options_.height;
  const AudioOutput output = options_.headless ? AudioOutput::None : AudioOutput::Device;
  setup.openAudio = [output] { return OpenAudioEngine(output); };
  setup.clips = clips_.get();
  runtime_ = std::make_unique<Runtime>(setup);
  Screen::SetSafeInsets(options_.safeInsets);

  Automation::Clear();
  RegisterGameAutomation(*runtime_);
  Automation::AddStateWriter([this](nlohmann::json& s) {
    s["paused"] = runtime_->paused();
    s["playHeld"] = runtime_->playHeld();
    s["audioSuspended"] = runtime_->audio().Suspended();
    s["fullRate"] = runtime_->fullRate();
  });

  if (!options_.scriptPath.empty()) {
    std::string text, error;
    if (!ReadBoundedFile(options_.scriptPath, kMaxScriptFileBytes, "a script", text, error)) {
      Log::Error(error);
      return 2;
    }
    auto commands = ParseScript(text, options_.scriptPath, error);
    if (!commands) {
      Log::Error(error);
      return 2;
    }
    for (auto& c : *commands) {
      if (std::string problem = UnknownCondition(c); !problem.empty()) {
        Log::Error(options_.scriptPath + ":" + std::to_string(c.line) + ": " + problem);
        return 2;
      }
      queue_.push_back(Queued{std::move(c), {}});
    }
    scriptMode_ = true;
  }

  if (std::string problem = RegisterContentScenes(world()); !problem.empty()) {
    Log::Error(problem);
    return 2;
  }
  if (options_.autoplay) {
    autoPlayer_ = std::make_unique<AutoPlayer>(frameTime());
    autoplay = [p = autoPlayer_.get()] { p->Tick(); };
  }
#ifndef __EMSCRIPTEN__  // the monkey plays desktop and headless runs; the page only records
  if (options_.monkey) monkey_ = std::make_unique<Monkey>(world(), options_.seedGiven ? options_.seed : 1);
#endif
  if (options_.monkey || !options_.recordPath.empty() || options_.recordSession)
    recorder_ = std::make_unique<Recorder>(options_.seed, options_.seedGiven, options_.sets);
  if (world().sceneCount() > 0) world().LoadSceneNow(0);
  return -1;
}

// The command waits behind everything already queued. When it finishes, done receives an empty
// string for success or the failure message.
void App::Enqueue(ScriptCommand command, std::function<void(const std::string&)> done) {
  queue_.push_back(Queued{std::move(command), std::move(done)});
}

// The run's own clock, which a pause (frozen game time) does not stop.
double App::Now() const { return runtime_->world().time().unscaledTime; }

void App::Fail(int status, const std::string& message) {
  // A command from the page fails alone: its promise carries the reason and the game plays on.
  if (current_ && current_->done) {
    // Only the message is kept here; Frame passes it to done once the command's step reports Done.
    current_->error = message;
    return;
  }
  Log::Error(message);
  exitStatus_ = status;
  ended_ = true;
}

void App::SetPaused(bool paused) {
  if (paused)
    runtime_->Pause(PauseReason::Command);
  else
    runtime_->Resume(PauseReason::Command);
}

void App::ApplySettings(const nlohmann::json& values) {
  for (auto& [k, v] : values.items()) {
    if (v.is_number_integer())
      SettingsStore::Current().SetInt(k, v.get<int>());
    else
      SettingsStore::Current().SetString(k, v.get<std::string>());
  }
}

std::string App::WriteDumpFile(const std::string& path) {
  // Strings may come from the store or the page; a stray byte must not stop the dump.
  const std::string text =
      Automation::State().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  return WriteWholeFile(path, text, error) ? std::string() : "cannot write the dump: " + error;
}

std::string App::Screenshot(const std::string& path) {
  if (!screenshot) return "cannot write the screenshot " + path + ": this run draws nothing";
  std::string problem = screenshot(path);
  return problem.empty() ? problem : "cannot write the screenshot: " + problem;
}

bool App::StartNextCommand() {
  if (queue_.empty()) return false;
  Queued next = std::move(queue_.front());
  queue_.pop_front();
  const int line = next.command.line;
  std::string where = (options_.scriptPath.empty() || line == 0)
                          ? std::string("command")
                          : options_.scriptPath + ":" + std::to_string(line);
  current_ = std::make_unique<Running>();
  // In place before StartCommand runs, so that a Fail during the start already finds the callback
  // and does not end the game.
  current_->done = std::move(next.done);
  StartCommand(current_->run, std::move(next.command), std::move(where), *this);
  return true;
}

bool App::Frame(float frameSeconds) {
  if (ended_) return false;
  // Run commands until one wants a frame stepped (or the queue is empty).
  bool stepFrame = false;
  for (int guard = 0; guard < 100000 && !ended_; ++guard) {
    if (!current_ && !StartNextCommand()) break;
    const CommandStep step = StepCommand(current_->run, *this);
    if (step == CommandStep::Done) {
      auto done = std::move(current_->done);
      std::string error = std::move(current_->error);
      current_.reset();
      if (done) done(error);
    }
    if (step == CommandStep::Frame) {
      stepFrame = true;
      break;
    }
  }
  if (ended_) return false;
  if (scriptMode_ && !current_ && queue_.empty() && !stepFrame) {
    ended_ = true;  // a script run ends with its last command
    return false;
  }
  if (runtime_->paused()) {
    // Game time stands still: a script that waits for it while only its own `pause` holds waits forever.
    // (`frames` counts the loop's frames, which go on.)
    const bool waitsForTime = current_ && current_->run.kind && current_->run.kind->letsTimePass &&
                              std::string_view(current_->run.kind->name) != "frames";
    if (scriptMode_ && waitsForTime && runtime_->pausedBy(PauseReason::Command) &&
        !runtime_->pausedBy(PauseReason::Hidden) && !runtime_->pausedBy(PauseReason::Unfocused))
      Fail(2, current_->run.where + ": the game is paused; resume it before waiting for game time");
    return !ended_;
  }
  if (options_.maxSeconds && Now() + GameTime::kTimeEpsilon >= *options_.maxSeconds) {
    ended_ = true;
    return false;
  }
  // The automatic player plays on while a script only lets time pass (wait, frames, until), so a script can
  // wait for a moment of an automatic game, such as the result screen.
  const bool scriptIdle = !current_ || (current_->run.kind && current_->run.kind->letsTimePass);
  if (autoplay && scriptIdle) autoplay();
  if (dtOverride_) frameSeconds = *dtOverride_;
#ifndef __EMSCRIPTEN__
  if (monkey_) frameSeconds = monkey_->BeforeFrame();
#endif
  if (recorder_) recorder_->EndFrame(frameSeconds);
  runtime_->Step(frameSeconds);
#ifndef __EMSCRIPTEN__
  if (monkey_ && !monkey_->AfterFrame()) {
    // The replay reproduces the failure headless: the input so far, frame for frame.
    const std::string replay = !options_.recordPath.empty()
                                   ? options_.recordPath
                                   : "carchain-monkey-" + std::to_string(options_.seed) + ".jsonl";
    std::string error;
    Log::Error(monkey_->failure());
    Log::Error(recorder_->WriteTo(replay, error) ? "replay script written to " + replay
                                                 : "cannot write the replay script: " + error);
    exitStatus_ = 1;
    ended_ = true;
    return false;
  }
#endif
  return true;
}

// Empty when nothing is being recorded.
std::string App::RecordedScript() const { return recorder_ ? recorder_->Text() : std::string(); }

int App::Finish() {
#ifndef __EMSCRIPTEN__
  if (monkey_)
    std::fprintf(stderr, "carchain: monkey: %lld actions, %d levels ended, %.1f s of game time\n",
                 monkey_->actions(), monkey_->levelsEnded(), world().time().time);
#endif
  // Each output that cannot be written whole says so in one line and fails the run.
  auto failed = [this](const std::string& problem) {
    if (problem.empty()) return;
    Log::Error(problem);
    if (exitStatus_ == 0) exitStatus_ = 2;
  };
  std::string error;
  if (recorder_ && !options_.recordPath.empty() && exitStatus_ == 0 &&
      !recorder_->WriteTo(options_.recordPath, error))
    failed("cannot write the replay script: " + error);
  if (!options_.dumpPath.empty()) failed(WriteDumpFile(options_.dumpPath));
  if (!options_.screenshotPath.empty()) failed(Screenshot(options_.screenshotPath));
  return exitStatus_;
}

}  // namespace cc
