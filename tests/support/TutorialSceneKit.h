// The level scene as the game builds it, for the tutorial's tests: the game's runtime (physics, tweens, a
// silent audio engine, the interface's pointer handling), a memory store, a chosen screen size, frames of
// 1/120 s, and a finger that taps controls and drags chains through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Input.h"
#include "base/Log.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "content/LevelScene.h"
#include "core/Camera.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/TutorialManager.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"
#include "support/SharedClips.h"
#include "ui/Ui.h"

namespace cc::test {

class TutorialSceneKit {
 public:
  static constexpr float kDt = 1.0f / 120.0f;

  struct Setup {
    std::optional<int> tutorialCompleted;  // absent: a fresh store
    int width = 1080, height = 2340;
    int level = 0;  // the level record to play
  };

  TutorialSceneKit() : TutorialSceneKit(Setup{}) {}
  explicit TutorialSceneKit(Setup setup) {
    Log::SetQuiet(true);
    Log::Clear();
    auto store = std::make_unique<MemoryStore>();
    if (setup.tutorialCompleted) store->SetInt("TutorialCompleted", *setup.tutorialCompleted);
    if (setup.level > 0) store->SetInt("level", setup.level);
    SettingsStore::SetCurrent(std::move(store));
    runtime_ = std::make_unique<Runtime>(
        RuntimeOptions{.seed = 11, .width = setup.width, .height = setup.height, .clips = &SharedClips()});
    world_ = &runtime_->world();
    EXPECT_EQ(RegisterContentScenes(*world_), "");
    world_->LoadSceneNow(1);
  }
  ~TutorialSceneKit() {
    runtime_.reset();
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
    for (int i = 0; i < frames; ++i) runtime_->Step(kDt);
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
    if (!StepUntil([&] { return tutorial().stepsStarted() && !tutorial().typing(); }, 10)) return false;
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
  std::unique_ptr<Runtime> runtime_;
  World* world_ = nullptr;
};

}  // namespace cc::test
