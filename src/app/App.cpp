#include "app/App.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/AutoPlayer.h"
#include "app/Automation.h"
#include "app/PlatformStore.h"
#include "app/PointerGlide.h"
#include "art/GameArt.h"
#include "art/GameClips.h"
#include "audio/AudioSource.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Tweens.h"
#include "core/VardoSDK.h"
#include "fx/FPSDisplay.h"
#include "physics/Physics.h"
#include "platform/AudioDevice.h"
#include "platform/Haptics.h"
#include "store/SettingsStore.h"
#include "ui/UiEventSystem.h"

namespace cc {

namespace {
constexpr float kDefaultHeadlessDt = 1.0f / 120.0f;
constexpr double kDefaultUntilTimeout = 30.0;

double Round6(double v) { return std::round(v * 1e6) / 1e6; }
}  // namespace

struct App::Running {
  Queued q;
  double target = 0;  // wait: game time to reach; until: deadline
  double timeout = 0;
  long long framesLeft = 0;
  // Pointer glide.
  bool gliding = false;
  Vector2 from, to;
  int glideFrames = 0, glideDone = 0, dwellLeft = 0;
  std::deque<nlohmann::json> subSteps;  // chain: press/move/release
  std::string error;                    // why a page's command failed
};

App::App(Options options) : options_(std::move(options)) {}
App::~App() {
  autoplay = nullptr;
  autoPlayer_.reset();
  current_.reset();
  queue_.clear();
  world_.reset();
  physics_.reset();
  Tweens::SetManager(nullptr);
  tweens_.reset();
  AudioSource::engine = nullptr;
  AudioSource::library = nullptr;
  audio_.reset();
  clips_.reset();
  Automation::Clear();
}

float App::frameTime() const {
  if (options_.dt) return *options_.dt;
  return kDefaultHeadlessDt;
}

int App::Init() {
  Random::InitState(options_.seedGiven ? options_.seed : 20261222u);
  Input::Reset();
  Screen::SetSize(options_.width, options_.height);
  Screen::SetSafeInsets(options_.safeInsets);
  FPSDisplay::shown = options_.showFps;

  SettingsStore::SetCurrent(OpenPlatformStore(options_));
  if (std::string problem = ApplySetItems(SettingsStore::Current(), options_.sets); !problem.empty()) {
    std::fprintf(stderr, "carchain: %s\n", problem.c_str());
    return 2;
  }
  VardoSDK::Reset();
  VardoSDK::SetDataDir(AnalyticsDir(options_));
  applySettings = [](const nlohmann::json& values) {
    for (auto& [k, v] : values.items()) {
      if (v.is_number_integer())
        SettingsStore::Current().SetInt(k, v.get<int>());
      else
        SettingsStore::Current().SetString(k, v.get<std::string>());
    }
  };

  world_ = std::make_unique<World>();
  world_->sampleInput = [] { Input::Sample(); };
  UiEventSystem::Reset();
  UiEventSystem::Install(*world_);
  Haptics::Reset();
  physics_ = std::make_unique<PhysicsSystem>(*world_);
  audio_ = std::make_unique<AudioEngine>(
      OpenAudioEngine(options_.headless ? AudioOutput::None : AudioOutput::Device));
  InstallGameArt();
  clips_ = std::make_unique<AudioClipLibrary>(SynthesizeGameClips());
  AudioSource::engine = audio_.get();
  AudioSource::library = clips_.get();
  tweens_ = std::make_unique<TweenManager>();
  Tweens::SetManager(tweens_.get());
  world_->updateTweens = [this](float dt) { tweens_->Update(dt); };
  // A scene unload frees the old scene's records: no tween may look at them afterwards.
  world_->sceneUnloadHooks.push_back([this] { tweens_->KillAll(); });

  Automation::Clear();
  Automation::AddStateWriter([this](nlohmann::json& s) {
    s["frame"] = world_->time().frameCount;
    s["time"] = Round6(world_->time().time);
    s["objects"] = world_->ObjectCount();
    s["log"] = Log::Lines();
    s["settings"] = SettingsStore::Current().ToJson();
    s["analytics"] = VardoSDK::EventsJson();
    s["sounds"] = audio_->SoundsJson();
  });
  Automation::AddCondition("log", [](const std::string& text) { return Log::Contains(text); });
  RegisterGameAutomation();

  if (!options_.scriptPath.empty()) {
    std::ifstream f(options_.scriptPath);
    if (!f) {
      std::fprintf(stderr, "carchain: cannot read script file %s\n", options_.scriptPath.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string error;
    auto commands = ParseScript(ss.str(), options_.scriptPath, error);
    if (!commands) {
      std::fprintf(stderr, "carchain: %s\n", error.c_str());
      return 2;
    }
    for (auto& c : *commands) {
      if (c.kind == "until" && !Automation::IsKnownCondition(c.body["until"].get<std::string>())) {
        std::fprintf(stderr, "carchain: %s:%d: unknown condition '%s'\n", options_.scriptPath.c_str(), c.line,
                     c.body["until"].get<std::string>().c_str());
        return 2;
      }
      queue_.push_back(Queued{std::move(c), {}});
    }
    scriptMode_ = true;
  }

  if (std::string problem = RegisterGameScenes(*world_); !problem.empty()) {
    std::fprintf(stderr, "carchain: %s\n", problem.c_str());
    return 2;
  }
  if (options_.autoplay) {
    autoPlayer_ = std::make_unique<AutoPlayer>(frameTime());
    autoplay = [p = autoPlayer_.get()] { p->Tick(); };
  }
  if (world_->sceneCount() > 0) world_->LoadSceneNow(0);
  return -1;
}

void App::Enqueue(ScriptCommand command, std::function<void(const std::string&)> done) {
  queue_.push_back(Queued{std::move(command), std::move(done)});
}

void App::Fail(int status, const std::string& message) {
  // A command from the page fails alone: its promise carries the reason and the game plays on.
  if (current_ && current_->q.done) {
    current_->error = message;
    return;
  }
  Log::Write(message);
  exitStatus_ = status;
  ended_ = true;
}

bool App::WriteDump(const std::string& path) {
  std::ofstream f(path);
  if (!f) {
    Log::Write("carchain: cannot write dump file " + path);
    return false;
  }
  // Strings may come from the store or the page; a stray byte must not stop the dump.
  f << Automation::State().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return true;
}

bool App::StartCommand() {
  if (queue_.empty()) return false;
  current_ = std::make_unique<Running>();
  current_->q = std::move(queue_.front());
  queue_.pop_front();
  const auto& c = current_->q.command;
  const auto& v = c.body[c.kind];
  const double now = world_->time().time;
  if (c.kind == "wait") {
    current_->target = now + v.get<double>();
  } else if (c.kind == "frames") {
    current_->framesLeft = v.get<long long>();
  } else if (c.kind == "until") {
    current_->timeout = c.body.contains("timeout") ? c.body["timeout"].get<double>() : kDefaultUntilTimeout;
    current_->target = now + current_->timeout;
  } else if (c.kind == "chain") {
    current_->subSteps.push_back({{"press", v[0]}});
    for (size_t i = 1; i < v.size(); ++i) current_->subSteps.push_back({{"move", v[i]}});
    current_->subSteps.push_back({{"release", true}});
  }
  return true;
}

bool App::ContinueCommand(bool& stepFrame) {
  Running& r = *current_;
  const auto& c = r.q.command;
  const auto& v = c.body[c.kind];
  const double now = world_->time().time;
  auto where = [&] {
    return (options_.scriptPath.empty() || c.line == 0) ? std::string("command")
                                                        : options_.scriptPath + ":" + std::to_string(c.line);
  };
  auto cellPoint = [&](int index, Vector2& out) {
    auto p = Automation::CellScreenPoint(index);
    if (!p) {
      Fail(2, where() + ": there is no cell " + std::to_string(index) + " on this board");
      return false;
    }
    out = *p;
    return true;
  };
  stepFrame = false;

  // A running glide steps the pointer one frame at a time.
  if (r.gliding) {
    if (r.glideDone < r.glideFrames) {
      r.glideDone += 1;
      float t = static_cast<float>(r.glideDone) / static_cast<float>(r.glideFrames);
      Vector2 p = Vector2::Lerp(r.from, r.to, t);
      Input::FeedMove(p.x, p.y);
    } else {
      r.dwellLeft -= 1;
    }
    if (r.glideDone >= r.glideFrames && r.dwellLeft <= 0) r.gliding = false;
    stepFrame = true;
    return true;
  }

  // Pointer steps: plain commands and the parts of a chain.
  auto pointerStep = [&](const std::string& kind, const nlohmann::json& arg) -> bool {
    Vector2 p;
    if (kind == "press") {
      if (!cellPoint(arg.get<int>(), p)) return false;
      Input::FeedMove(p.x, p.y);
      Input::FeedDown(p.x, p.y);
    } else if (kind == "move") {
      if (!cellPoint(arg.get<int>(), p)) return false;
      r.from = Input::rawPosition();
      r.to = p;
      r.glideFrames = PointerGlide::GlideFrames(r.from, r.to);
      r.glideDone = 0;
      r.dwellLeft = PointerGlide::DwellFrames(frameTime());
      r.gliding = true;
    } else if (kind == "release") {
      Input::FeedUp();
    }
    return true;
  };

  if (c.kind == "chain") {
    if (r.subSteps.empty()) return false;
    auto step = r.subSteps.front();
    r.subSteps.pop_front();
    auto it = step.begin();
    if (!pointerStep(it.key(), it.value())) return false;
    if (it.key() == "press") {  // let the press be seen before gliding
      stepFrame = true;
    }
    return true;
  }
  if (c.kind == "press" || c.kind == "move" || c.kind == "release") {
    if (r.framesLeft == 0) {
      r.framesLeft = 1;
      if (!pointerStep(c.kind, v)) return false;
      return r.gliding;
    }
    return r.gliding;
  }
  if (c.kind == "wait") {
    if (now + GameTime::kTimeEpsilon >= r.target) return false;
    stepFrame = true;
    return true;
  }
  if (c.kind == "frames") {
    if (r.framesLeft <= 0) return false;
    r.framesLeft -= 1;
    stepFrame = true;
    return true;
  }
  if (c.kind == "until") {
    auto holds = Automation::Evaluate(v.get<std::string>());
    if (!holds) {
      Fail(2, where() + ": unknown condition '" + v.get<std::string>() + "'");
      return false;
    }
    if (*holds) return false;
    if (now >= r.target) {
      std::ostringstream msg;
      msg << where() << ": condition '" << v.get<std::string>() << "' was not met within " << r.timeout
          << " s";
      Fail(1, msg.str());
      return false;
    }
    stepFrame = true;
    return true;
  }
  if (c.kind == "pointer") {
    if (v.contains("down")) {
      Input::FeedMove(v["down"][0].get<float>(), v["down"][1].get<float>());
      Input::FeedDown(v["down"][0].get<float>(), v["down"][1].get<float>());
    } else if (v.contains("move")) {
      Input::FeedMove(v["move"][0].get<float>(), v["move"][1].get<float>());
    } else {
      Input::FeedUp();
    }
    return false;
  }
  if (c.kind == "tap") {
    std::string name = v.get<std::string>();
    for (auto& ctl : Automation::Controls())
      if (ctl.name == name && ctl.visible) {
        Input::FeedMove(ctl.screen.x, ctl.screen.y);
        Input::FeedDown(ctl.screen.x, ctl.screen.y);
        Input::FeedUp();
        return false;
      }
    Fail(1, where() + ": no visible control named '" + name + "'");
    return false;
  }
  if (c.kind == "set") {
    if (applySettings) applySettings(v);
    return false;
  }
  if (c.kind == "dump") {
    WriteDump(v.get<std::string>());
    return false;
  }
  if (c.kind == "screenshot") {
    if (!screenshot || !screenshot(v.get<std::string>()))
      Log::Write("screenshot unavailable: " + v.get<std::string>());
    return false;
  }
  if (c.kind == "quit") {
    ended_ = true;
    return false;
  }
  return false;
}

bool App::Frame(float frameSeconds) {
  if (ended_) return false;
  // Run commands until one wants a frame stepped (or the queue is empty).
  bool stepFrame = false;
  for (int guard = 0; guard < 100000 && !ended_; ++guard) {
    if (!current_ && !StartCommand()) break;
    bool busy = ContinueCommand(stepFrame);
    if (!busy) {
      auto done = std::move(current_->q.done);
      std::string error = std::move(current_->error);
      current_.reset();
      if (done) done(error);
    }
    if (stepFrame) break;
  }
  if (ended_) return false;
  if (scriptMode_ && !current_ && queue_.empty() && !stepFrame) {
    ended_ = true;  // a script run ends with its last command
    return false;
  }
  if (options_.maxSeconds && world_->time().time + GameTime::kTimeEpsilon >= *options_.maxSeconds) {
    ended_ = true;
    return false;
  }
  // The automatic player plays on while a script only lets time pass (wait, frames, until), so a script can
  // wait for a moment of an automatic game, such as the result screen.
  const bool scriptIdle = !current_ || current_->q.command.kind == "wait" ||
                          current_->q.command.kind == "frames" || current_->q.command.kind == "until";
  if (autoplay && scriptIdle) autoplay();
  world_->Step(frameSeconds);
  audio_->Advance(world_->time().deltaTime);
  return true;
}

int App::Finish() {
  if (!options_.dumpPath.empty() && !WriteDump(options_.dumpPath) && exitStatus_ == 0) exitStatus_ = 2;
  if (!options_.screenshotPath.empty() && screenshot && !screenshot(options_.screenshotPath))
    Log::Write("screenshot could not be written: " + options_.screenshotPath);
  return exitStatus_;
}

}  // namespace cc
