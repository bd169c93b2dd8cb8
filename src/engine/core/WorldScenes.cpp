// World: registering, loading and unloading scenes.
#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "base/Log.h"
#include "core/World.h"

namespace cc {

// ---------------------------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex >= static_cast<int>(scenes_.size())) scenes_.resize(buildIndex + 1);
  scenes_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount() || !scenes_[buildIndex].builder) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  pendingScene_ = buildIndex;
}

void World::UnloadScene() {
  for (auto& hook : sceneUnloadHooks) hook();
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o->IsAlive() && !o->parent_ && !o->dontDestroyOnLoad_) roots.push_back(o.get());
  for (GameObject* o : roots) RemoveNow(o);
  CompactObjects();
  // Nothing of the old scene may run on: its tasks, routines, timed calls and removals end here.
  Task::CancelAll();
  delays_.clear();
  frames_.clear();
  // A delayed removal of a kept object still happens; those of removed objects are void.
  delayedRemovals_.erase(std::remove_if(delayedRemovals_.begin(), delayedRemovals_.end(),
                                        [](auto& e) { return !e.first->IsAlive(); }),
                         delayedRemovals_.end());
  pendingRemovals_.clear();
  graveyard_.clear();
  services_.DropGone();
}

void World::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount() || !scenes_[buildIndex].builder) {
    Log::Write("Scene " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  pendingScene_ = -1;
  UnloadScene();
  activeScene_ = buildIndex;
  size_t firstNew = objects_.size();
  building_ = true;
  scenes_[buildIndex].builder(*this);
  building_ = false;
  // Creation and enable for the whole scene, root by root in creation order, before any Start. An object
  // the build put under a kept object counts as a root of the build.
  std::unordered_set<const GameObject*> built;
  for (size_t i = firstNew; i < objects_.size(); ++i) built.insert(objects_[i].get());
  std::vector<GameObject*> roots;
  for (size_t i = firstNew; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->IsAlive() && (!o->parent_ || !built.count(o->parent_))) roots.push_back(o);
  }
  for (GameObject* r : roots) ActivateSubtree(r);
}

}  // namespace cc
