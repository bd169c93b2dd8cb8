// A small running game for car and effect tests: the game's runtime (world, physics, tweens, audio with its
// sound record, the interface's pointer handling), a memory settings store and the level scene's own car
// template, on a few hand-placed cells.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "cars/CarReferences.h"
#include "content/CarScene.h"
#include "content/LevelScene.h"
#include "core/World.h"
#include "fx/EmojiManager.h"
#include "runtime/Runtime.h"
#include "store/SettingsStore.h"
#include "support/SharedClips.h"

namespace cc::test {

constexpr float kDt = 1.0f / 120.0f;

// The game's runtime, as the app sets it up, with a memory store.
class GameRig {
 public:
  explicit GameRig(int volumeSetting = 1) {
    Log::SetQuiet(true);
    Log::Clear();
    SettingsStore::SetCurrent(std::make_unique<MemoryStore>());
    SettingsStore::Current().SetInt("volume", volumeSetting);
    runtime = std::make_unique<Runtime>(RuntimeOptions{.seed = 20240611u, .clips = &SharedClips()});
    world = &runtime->world();
    audio = &runtime->audio();
  }
  ~GameRig() {
    runtime.reset();
    Log::SetQuiet(false);
  }
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Step(kDt);
  }
  // Runs whole frames until at least `seconds` more of game time have passed.
  void Run(float seconds) {
    const double until = world->time().time + seconds - 1e-6;
    while (world->time().time < until) runtime->Step(kDt);
  }
  double Now() const { return world->time().time; }

  // Plays of one clip name prefix on one source, in order.
  std::vector<SoundRecord> SoundsOf(const std::string& source, const std::string& clipPrefix) const {
    std::vector<SoundRecord> out;
    for (const SoundRecord& r : audio->Sounds())
      if (r.source == source && r.clip.rfind(clipPrefix, 0) == 0) out.push_back(r);
    return out;
  }

  // Root objects with this name (spark clones are roots named "Sparks(Clone)").
  int CountRoots(const std::string& name) const {
    int n = 0;
    for (GameObject* o : world->RootObjects())
      if (o->name() == name) ++n;
    return n;
  }
  std::vector<GameObject*> Roots(const std::string& name) const {
    std::vector<GameObject*> out;
    for (GameObject* o : world->RootObjects())
      if (o->name() == name) out.push_back(o);
    return out;
  }

  std::unique_ptr<Runtime> runtime;
  World* world = nullptr;
  AudioEngine* audio = nullptr;
};

// Cells on a 9-unit grid under a board controller (kept disabled: no pointer, no refill of its own), and
// cars cloned from the level scene's car template exactly as the board creates them.
class CarBoard : public GameRig {
 public:
  static constexpr float kCell = 9;

  explicit CarBoard(int volumeSetting = 1) : GameRig(volumeSetting) {
    content.carColors = {{200, 204, 214}, {240, 80, 80},  {250, 180, 40},
                         {80, 190, 90},   {70, 140, 240}, {170, 100, 230}};
    LevelSceneContext ctx;
    ctx.board = &content;
    carTemplate = BuildCarTemplate(*world, ctx);
    GameObject* root = world->CreateObject("Board");
    handler = root->AddComponent<InputHandler>();
    handler->SetEnabled(false);
    handler->carReference = carTemplate;
  }

  // A cell at column, row (x = column * 9, z = row * 9).
  GridData* AddCell(int column, int row) {
    GameObject* o = world->CreateObject("Cell_" + std::to_string(column) + "_" + std::to_string(row),
                                        handler->gameObject());
    o->SetPosition({column * kCell, 0, row * kCell});
    auto* g = o->AddComponent<GridData>();
    g->SetEnabled(false);  // its first frame would deal a random car; the tests place their own
    g->inputHandler = handler;
    g->carColors = content.carColors;
    handler->gridDatas.push_back(g);
    return g;
  }

  // A car of `level` on `cell`, standing `startZ` beyond it, as level start (0) or refill (60) makes it.
  CarMovement* PlaceCar(GridData* cell, int level = 1, float startZ = 0) {
    cell->carLevelAtStart = level;
    CarMovement* car = handler->InstantiateCarOnGridAtStart(cell, startZ);
    cell->carOnGrid = car;
    return car;
  }

  static bool IsSadEmojiShowing(const CarMovement* car) {
    EmojiManager* e = car->carReferences->emojiManager.get();
    if (!e->wonAnimationPlaying) return false;
    for (auto& s : e->loseEmojis)
      if (s->activeSelf()) return true;
    return false;
  }

  BoardContent content;
  GameObject* carTemplate = nullptr;
  InputHandler* handler = nullptr;
};

inline void ExpectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace cc::test
