/*
 * Keeps one boot component alive: the first registers itself and loads scene 1, while a later
 * duplicate destroys its own object.
 */
#include "level/LevelLoader.h"

#include "base/Log.h"
#include "core/World.h"

namespace cc {

void LevelLoader::Awake() {
  World& w = world();
  if (instance && instance->IsAlive()) {
    w.Destroy(gameObject());
    return;
  }
  world().services().Provide(this);
  Log::Write(std::to_string(w.sceneCount()));
  w.LoadScene(1);
  w.DontDestroyOnLoad(gameObject());
}

void LevelLoader::OnDestroy() { world().services().Withdraw(this); }

}  // namespace cc
