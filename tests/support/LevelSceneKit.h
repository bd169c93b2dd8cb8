// The level scene as the game runs it, for tests: the game's runtime (world, physics, tweens, the
// interface's pointer handling, a silent audio engine that records every play), a memory settings store, a
// fixed seed, frames of 1/120 s, and a finger that presses, glides and lifts through the real pointer path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/PointerGlide.h"
#include "base/Input.h"
#include "base/Log.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "content/LevelScene.h"
#include "core/Camera.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "level/LevelGoalManager.h"
#include "level/TutorialManager.h"
#include "meta/SetOpponentInfo.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"
#include "support/SharedClips.h"

namespace cc::test {

// The board of content/board.json: six columns of seven cells, row 0 at the top (z = 27), spacing 9.
constexpr int CellAt(int row, int column) { return row * 6 + column; }

class LevelSceneKit {
 public:
  static constexpr float kDt = 1.0f / 120.0f;

  struct Setup {
    uint64_t seed = 7;
    bool tutorial = false;
    int volume = 1;  // the sound switch as stored
    int level = -1;  // the saved "level" (the record played) when 0 or more
  };

  LevelSceneKit() : LevelSceneKit(Setup{}) {}
  explicit LevelSceneKit(Setup setup) {
    Log::SetQuiet(true);
    Log::Clear();
    auto store = std::make_unique<MemoryStore>();
    store->SetInt("TutorialCompleted", setup.tutorial ? 0 : 1);
    store->SetInt("volume", setup.volume);
    if (setup.level >= 0) store->SetInt("level", setup.level);
    SettingsStore::SetCurrent(std::move(store));
    runtime_ = std::make_unique<Runtime>(RuntimeOptions{.seed = setup.seed, .clips = &SharedClips()});
    world_ = &runtime_->world();

    const std::string problem = RegisterContentScenes(*world_);
    EXPECT_EQ(problem, "");
    world_->LoadSceneNow(1);
    // The tutorial decides whether it runs when it is created; the board reads the flag on its first frame.
    if (GameManager::instance && GameManager::instance->tutorialManager)
      GameManager::instance->tutorialManager->isTutorialActive = setup.tutorial;
  }

  ~LevelSceneKit() {
    runtime_.reset();
    Log::SetQuiet(false);
  }

  LevelSceneKit(const LevelSceneKit&) = delete;
  LevelSceneKit& operator=(const LevelSceneKit&) = delete;

  World& world() { return *world_; }
  int frame() const { return world_->time().frameCount; }
  double time() const { return world_->time().time; }

  InputHandler& board() { return *InputHandler::instance; }
  GridData* Cell(int i) { return board().gridDatas[i].get(); }
  CarMovement* Car(int i) { return Cell(i)->carOnGrid.get(); }
  int CellCount() { return static_cast<int>(board().gridDatas.size()); }
  int IndexOf(const GridData* g) {
    for (int i = 0; i < CellCount(); ++i)
      if (Cell(i) == g) return i;
    return -1;
  }
  std::vector<int> Indices(const std::vector<Ref<GridData>>& cells) {
    std::vector<int> out;
    for (auto& c : cells) out.push_back(IndexOf(c.get()));
    return out;
  }

  // Runs one frame; `each` (if set) runs after every frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      runtime_->Step(kDt);
      if (each) each();
    }
  }
  // Steps until cond holds (checked before every frame); false if it did not within maxSeconds.
  bool StepUntil(const std::function<bool()>& cond, double maxSeconds) {
    const double end = time() + maxSeconds;
    while (!cond()) {
      if (time() >= end) return false;
      Step();
    }
    return true;
  }
  std::function<void()> each;

  // Every car at rest on its cell, and the gate open.
  bool Settled() {
    if (!InputHandler::instance || !board().started() || !InputHandler::canControl || board().resolving())
      return false;
    for (auto& g : board().gridDatas) {
      if (!g->carOnGrid) return false;
      CarMovement* car = g->carOnGrid.get();
      if (car->carIsMoving || car->isMovingAway) return false;
      if (Vector3::Distance(car->gameObject()->position(), g->gameObject()->position()) > 1e-3f) return false;
    }
    return true;
  }
  // Past the opening delay and its dead-board check, with the board at rest, and the opponent search done
  // (finding the opponent starts the match, which sets the game state).
  void WaitSettled() {
    ASSERT_TRUE(StepUntil([&] { return time() > 2.3 && Settled() && Matched(); }, 20))
        << "the board never settled";
  }
  static bool Matched() {
    SetOpponentInfo* badge = SetOpponentInfo::instance;
    return !badge || (badge->OpponentInfoPanelInGame && badge->OpponentInfoPanelInGame->activeSelf());
  }

  // Gives cells' cars levels: `levels[i]` for cell i (values below 0 leave a cell alone).
  void SetLevels(const std::vector<int>& levels) {
    for (size_t i = 0; i < levels.size(); ++i)
      if (levels[i] >= 0 && Car(static_cast<int>(i)))
        Car(static_cast<int>(i))->SetLevel(static_cast<CarMovement::CarsLevel>(levels[i]));
  }
  // Levels 4 and 5 in a checkerboard: no two touching cells share a level, and none matches levels 1 to 3.
  static std::vector<int> Filler() {
    std::vector<int> levels(42);
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 6; ++c) levels[CellAt(r, c)] = 4 + (r + c) % 2;
    return levels;
  }

  // The finger, in top-left screen pixels.
  Vector2 ScreenOfWorld(Vector3 p) {
    Vector3 s = Camera::main()->WorldToScreenPoint(p);
    return {s.x, static_cast<float>(Screen::height()) - s.y};
  }
  Vector2 ScreenOf(int cell) { return ScreenOfWorld(Cell(cell)->gameObject()->position()); }
  void PressAt(Vector2 p) {
    Input::FeedMove(p.x, p.y);
    Input::FeedDown(p.x, p.y);
    finger_ = p;
    Step();
  }
  void Press(int cell) { PressAt(ScreenOf(cell)); }
  // Glides to p one small step per frame, then rests there until a physics step has seen it.
  void GlideTo(Vector2 p) {
    const int frames = PointerGlide::GlideFrames(finger_, p);
    for (int i = 1; i <= frames; ++i) {
      Vector2 q = Vector2::Lerp(finger_, p, static_cast<float>(i) / static_cast<float>(frames));
      Input::FeedMove(q.x, q.y);
      Step();
    }
    finger_ = p;
    Step(PointerGlide::DwellFrames(kDt));
  }
  void Glide(int cell) { GlideTo(ScreenOf(cell)); }
  void Release() {
    Input::FeedUp();
    Step();
  }
  void Chain(const std::vector<int>& cells) {
    Press(cells[0]);
    for (size_t i = 1; i < cells.size(); ++i) Glide(cells[i]);
    Release();
  }

  // The most recent plays since the scene was built.
  const std::vector<SoundRecord>& Sounds() { return runtime_->audio().Sounds(); }
  // A mark is a count of plays; the plays after it are still kept as long as a test plays fewer than the
  // engine keeps.
  uint64_t SoundMark() { return runtime_->audio().SoundTotal(); }
  std::vector<SoundRecord> SoundsSince(uint64_t mark) {
    const uint64_t first = runtime_->audio().SoundTotal() - Sounds().size();
    EXPECT_GE(mark, first) << "plays after the mark are no longer kept";
    return {Sounds().begin() + static_cast<std::ptrdiff_t>(std::max(mark, first) - first), Sounds().end()};
  }
  // Pitches of the connect sound since a mark.
  std::vector<float> ConnectPitchesSince(uint64_t mark) {
    std::vector<float> out;
    for (const SoundRecord& r : SoundsSince(mark))
      if (r.clip == "carConnectSound") out.push_back(r.pitch);
    return out;
  }
  int CountSince(uint64_t mark, const std::string& clip) {
    int n = 0;
    for (const SoundRecord& r : SoundsSince(mark)) n += r.clip == clip;
    return n;
  }

 private:
  std::unique_ptr<Runtime> runtime_;
  World* world_ = nullptr;
  Vector2 finger_;
};

// The connect sound's pitch for a chain of `length` cars.
inline float ConnectPitch(int length) { return 1.0f + std::min(1.0f, static_cast<float>(length - 1) / 9.0f); }

}  // namespace cc::test
