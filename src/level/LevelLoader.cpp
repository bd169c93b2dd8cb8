/*
 * Loads scene 1 from the first live loader; a later duplicate destroys itself instead.
 */
#include "level/LevelLoader.h"

#include "base/Log.h"
#include "core/World.h"

namespace cc {

LevelLoader* LevelLoader::instance = nullptr;

void LevelLoader::Awake() {
  World& w = world();
  if (instance && instance->IsAlive()) {
    w.Destroy(gameObject());
    return;
  }
  instance = this;
  Log::Write(std::to_string(w.sceneCount()));
  w.LoadScene(1);
  w.DontDestroyOnLoad(gameObject());
}

void LevelLoader::OnDestroy() {
  // A destroyed duplicate must not clear the survivor's pointer.
  if (instance == this) instance = nullptr;
}

}  // namespace cc
