// The level scene as the game builds it, for the tutorial's tests: physics, tweens, a silent audio engine,
// the interface's pointer handling, a memory store, a chosen screen size, frames of 1/120 s, and a finger
// that taps controls and drags chains through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/GameClips.h"
#include "audio/AudioEngine.h"
#include "audio/AudioSource.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "content/LevelScene.h"
#include "core/Camera.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Tween.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/TutorialManager.h"
#include "physics/Physics.h"
#include "platform/AudioDevice.h"
#include "store/SettingsStore.h"
#include "ui/Ui.h"

namespace cc::test {

class TutorialSceneKit {
 public:
  static constexpr float kDt = 1.0f / 120.0f;

  struct Setup {
    std::optional<int> tutorialCompleted;  // absent: a fresh store
    int width = 1080, height = 2340;
  };

  TutorialSceneKit() : TutorialSceneKit(Setup{}) {}
  explicit TutorialSceneKit(Setup setup) {
    Log::SetQuiet(true);
    Log::Clear();
    Random::InitState(11);
    Input::Reset();
    UiEventSystem::Reset();
    Screen::SetSize(setup.width, setup.height);
    auto store = std::make_unique<MemoryStore>();
    if (setup.tutorialCompleted) store->SetInt("TutorialCompleted", *setup.tutorialCompleted);
    SettingsStore::SetCurrent(std::move(store));

    world_ = std::make_unique<World>();
    world_->sampleInput = [] { Input::Sample(); };
    UiEventSystem::Install(*world_);
    physics_ = std::make_unique<PhysicsSystem>(*world_);
    audio_ = std::make_unique<AudioEngine>(OpenAudioEngine(AudioOutput::None));
    AudioSource::engine = audio_.get();
    AudioSource::library = &Clips();
    tweens_ = std::make_unique<TweenManager>();
    Tweens::SetManager(tweens_.get());
    world_->updateTweens = [this](float dt) { tweens_->Update(dt); };
    world_->sceneUnloadHooks.push_back([this] { tweens_->KillAll(); });
    EXPECT_EQ(RegisterContentScenes(*world_), "");
    world_->LoadSceneNow(1);
  }
  ~TutorialSceneKit() {
    world_.reset();
    physics_.reset();
    Tweens::SetManager(nullptr);
    tweens_.reset();
    AudioSource::engine = nullptr;
    AudioSource::library = nullptr;
    audio_.reset();
    InputHandler::canControl = true;
    Input::Reset();
    UiEventSystem::Reset();
    Screen::SetSize(1080, 2340);
    Log::SetQuiet(false);
  }
  TutorialSceneKit(const TutorialSceneKit&) = delete;
  TutorialSceneKit& operator=(const TutorialSceneKit&) = delete;

  double time() const { return world_->time().time; }
  InputHandler& board() { return *InputHandler::instance; }
  TutorialManager& tutorial() { return *GameManager::instance->tutorialManager; }
  GridData* Cell(int i) { return board().gridDatas[i].get(); }
  int CellCount() { return static_cast<int>(board().gridDatas.size()); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Step(kDt);
  }
  void RunFor(double seconds) {
    const double end = time() + seconds - 1e-9;
    while (time() < end) Step();
  }
  bool StepUntil(const std::function<bool()>& cond, double maxSeconds) {
    const double end = time() + maxSeconds;
    while (!cond()) {
      if (time() >= end) return false;
      Step();
    }
    return true;
  }
  // Waits for the current line to be typed and taps the tap-to-continue button where it is on screen.
  bool TapToContinue() {
    if (!StepUntil([&] { return !tutorial().typing(); }, 10)) return false;
    Step();
    Rect r = tutorial().tapToContinueButton->gameObject()->GetComponent<RectTransform>()->ScreenRectTopLeft();
    TapAt(r.center());
    return true;
  }
  void TapAt(Vector2 p) {
    Input::FeedMove(p.x, p.y);
    Input::FeedDown(p.x, p.y);
    Step();
    Input::FeedUp();
    Step();
  }

  // Screen points, top-left pixels.
  Vector2 ScreenOfWorld(Vector3 p) {
    Vector3 s = Camera::main()->WorldToScreenPoint(p);
    return {s.x, static_cast<float>(Screen::height()) - s.y};
  }
  Vector2 ScreenOf(int cell) { return ScreenOfWorld(Cell(cell)->gameObject()->position()); }
  // Press on the first cell, glide through the others a little at a time, rest until a physics step has
  // seen the finger on the last one, and lift.
  void Chain(const std::vector<int>& cells) {
    Vector2 at = ScreenOf(cells[0]);
    Input::FeedMove(at.x, at.y);
    Input::FeedDown(at.x, at.y);
    Step();
    for (size_t i = 1; i < cells.size(); ++i) {
      Vector2 to = ScreenOf(cells[i]);
      const int frames = std::max(3, static_cast<int>(std::ceil((to - at).Length() / 24.0f)));
      for (int f = 1; f <= frames; ++f) {
        Vector2 q = Vector2::Lerp(at, to, static_cast<float>(f) / static_cast<float>(frames));
        Input::FeedMove(q.x, q.y);
        Step();
      }
      at = to;
      Step(3);
    }
    Input::FeedUp();
    Step();
  }

 private:
  static const AudioClipLibrary& Clips() {
    static const AudioClipLibrary library = SynthesizeGameClips();
    return library;
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<AudioEngine> audio_;
  std::unique_ptr<TweenManager> tweens_;
};

}  // namespace cc::test
