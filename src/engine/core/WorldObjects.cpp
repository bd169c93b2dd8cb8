// World: its objects, their activation and lifecycle, and their removal.
#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "base/Log.h"
#include "core/World.h"

namespace cc {

// ---------------------------------------------------------------------------------------------------------
// Objects

GameObject* World::NewObject(const std::string& name) {
  rootsDirty_ = true;
  objects_.push_back(std::make_unique<GameObject>(name));
  GameObject* o = objects_.back().get();
  o->inWorld_ = true;
  return o;
}

GameObject* World::CreateObject(const std::string& name, GameObject* parent) {
  GameObject* o = NewObject(name);
  // Linked directly, not through SetParent, which would activate it (and run creation) before the caller
  // has set it up, even in the middle of a scene build.
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  if (!building_ && (!parent || parent->activeInHierarchy())) ActivateSubtree(o);
  return o;
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent) {
  return Instantiate(original, original->position(), original->rotation(), parent);
}

GameObject* World::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  // Pass 1: the object tree.
  std::function<GameObject*(const GameObject*, GameObject*)> copyTree = [&](const GameObject* src,
                                                                            GameObject* dstParent) {
    GameObject* dst = NewObject(src->name());
    dst->tag_ = src->tag_;
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    dst->localPosition_ = src->localPosition_;
    dst->localRotation_ = src->localRotation_;
    dst->localScale_ = src->localScale_;
    if (dstParent) {
      dst->parent_ = dstParent;
      dstParent->children_.push_back(dst);
    }
    map[src] = dst;
    pairs.emplace_back(src, dst);
    for (const GameObject* ch : src->children_)
      if (ch->IsAlive()) copyTree(ch, dst);
    return dst;
  };
  GameObject* root = copyTree(original, nullptr);
  root->SetName(original->name() + "(Clone)");

  // Pass 2: components, copied with every Ref registering itself so that pass 3 can redirect it.
  detail::CloneContext ctx;
  detail::gCloneContext = &ctx;
  for (auto& [src, dst] : pairs) {
    for (auto& c : src->components_) {
      if (c->removed_) continue;
      std::unique_ptr<Component> copy = c->CloneComponent();
      copy->gameObject_ = dst;
      map[c.get()] = copy.get();
      dst->components_.push_back(std::move(copy));
    }
  }
  detail::gCloneContext = nullptr;
  // Pass 3: references into the copied hierarchy now point at the copies.
  for (detail::RefBase* ref : ctx.refs) {
    auto it = map.find(ref->raw());
    if (it != map.end()) ref->Redirect(it->second);
  }

  // Parent and pose first, activation last: creation callbacks see where the clone is.
  if (parent) {
    root->parent_ = parent;
    parent->children_.push_back(root);
    rootsDirty_ = true;
    GameObject::NoteTreeChange();
  }
  root->SetPosition(position);
  root->SetRotation(rotation);
  if (!building_ && (!parent || parent->activeInHierarchy())) ActivateSubtree(root);
  return root;
}

void World::Destroy(Object* target, float delay) {
  if (!target || !target->IsAlive()) return;
  if (delay > 0) {
    delayedRemovals_.emplace_back(target, time_.time + delay);
    return;
  }
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    if (o->removalRequested_) return;
    o->removalRequested_ = true;
  }
  pendingRemovals_.push_back(target);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  object->root()->dontDestroyOnLoad_ = true;
}

int World::ObjectCount() const {
  int n = 0;
  for (auto& o : objects_)
    if (o->IsAlive()) ++n;
  return n;
}

std::vector<GameObject*> World::RootObjects() const {
  if (rootsDirty_) {
    roots_.clear();
    for (auto& o : objects_)
      if (!o->parent() && o->IsAlive()) roots_.push_back(o.get());
    rootsDirty_ = false;
  }
  return roots_;
}

GameObject* World::FindObject(const std::string& name) const {
  for (auto& o : objects_)
    if (o->IsAlive() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Activation and lifecycle

void World::OnComponentAdded(Component* c) {
  GameObject* o = c->gameObject_;
  if (building_ || !o->activeInHierarchy_) return;
  c->awoken_ = true;
  AddBehaviour(c);
  c->Awake();
  if (c->enabled_ && o->activeInHierarchy_ && !c->removed_) {
    c->enableCalled_ = true;
    c->OnEnable();
    QueueStart(c);
  }
}

void World::AddBehaviour(Component* c) {
  behaviours_.push_back(c);
  if (c->callbacks_ & Component::kUpdate) updaters_.push_back(c);
  if (c->callbacks_ & Component::kLateUpdate) lateUpdaters_.push_back(c);
  if (c->callbacks_ & Component::kFixedUpdate) fixedUpdaters_.push_back(c);
}

void World::RunAwakeEnable(GameObject* o) {
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->removed_) continue;
    if (!o->activeInHierarchy_) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      AddBehaviour(c);
      c->Awake();
    }
    if (c->enabled_ && !c->enableCalled_ && o->activeInHierarchy_ && !c->removed_) {
      c->enableCalled_ = true;
      c->OnEnable();
      QueueStart(c);
    }
  }
}

void World::ActivateSubtree(GameObject* root) {
  std::vector<GameObject*> activated, deactivated;
  root->UpdateActiveInHierarchy(activated, deactivated);
  for (GameObject* o : activated) RunAwakeEnable(o);
}

void World::DeactivateSubtree(GameObject* /*root*/, const std::vector<GameObject*>& deactivated) {
  for (GameObject* o : deactivated) {
    // Index loop: OnDisable may add components.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      StopRoutinesOf(c);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  }
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.emplace_back(c, phase_ == FramePhase::Update);
}

void World::RunStartPass(bool onlyUpdatePhase) {
  // Only components queued before this pass began; a Start that activates others defers them.
  std::vector<std::pair<Component*, bool>> batch;
  std::vector<std::pair<Component*, bool>> keep;
  for (auto& e : startQueue_) {
    if (onlyUpdatePhase && !e.second)
      keep.push_back(e);
    else
      batch.push_back(e);
  }
  startQueue_ = std::move(keep);
  for (auto& [c, duringUpdate] : batch) {
    if (c->removed_ || c->started_) {
      c->startQueued_ = false;
      continue;
    }
    if (!c->enabled_ || !c->gameObject_->activeInHierarchy_ || !c->gameObject_->IsAlive()) {
      // Not yet eligible: Start waits until the component is active and enabled again.
      c->startQueued_ = false;
      continue;
    }
    c->startQueued_ = false;
    c->started_ = true;
    c->Start();
  }
}

// ---------------------------------------------------------------------------------------------------------
// Removal

void World::CarryOutRemovals() {
  while (!pendingRemovals_.empty()) {
    std::vector<Object*> batch;
    batch.swap(pendingRemovals_);
    for (Object* t : batch) {
      if (!t->IsAlive()) continue;
      if (auto* o = dynamic_cast<GameObject*>(t))
        RemoveNow(o);
      else if (auto* c = dynamic_cast<Component*>(t))
        RemoveComponentNow(c);
    }
  }
  if (removedSinceCompact_ > 0 && removedSinceCompact_ * 16 >= objects_.size()) CompactObjects();
}

void World::RemoveComponentNow(Component* c) {
  if (c->removed_) return;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  c->removed_ = true;
  c->MarkRemoved();
  // Last, so that nothing its final callbacks started outlives it.
  StopRoutinesOf(c);
  CancelInvokes(c);
}

void World::RemoveNow(GameObject* o) {
  if (!o->IsAlive()) return;
  // Every object of the subtree, parents before children.
  std::vector<GameObject*> all;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    all.push_back(g);
    for (GameObject* ch : g->children_) collect(ch);
  };
  collect(o);
  // Index loops: a callback may add components.
  for (GameObject* g : all)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  for (GameObject* g : all)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_ && !c->removed_) {
        c->removed_ = true;
        c->OnDestroy();
      }
    }
  for (GameObject* g : all) {
    for (auto& c : g->components_) {
      c->removed_ = true;
      c->MarkRemoved();
      // Last, so that nothing the final callbacks started outlives the object.
      StopRoutinesOf(c.get());
      CancelInvokes(c.get());
    }
    g->activeInHierarchy_ = false;
    g->MarkRemoved();
    GameObject::NoteTreeChange();
    rootsDirty_ = true;
    ++removedSinceCompact_;
  }
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    // The record keeps its parent pointer for world-pose reads after removal.
  }
}

void World::CompactObjects() {
  removedSinceCompact_ = 0;
  rootsDirty_ = true;
  // The living keep their order; in place, with no buffer the size of the world.
  auto kept = objects_.begin();
  for (auto& o : objects_) {
    if (!o->IsAlive())
      graveyard_.push_back(std::move(o));
    else if (&*kept != &o)
      *kept++ = std::move(o);
    else
      ++kept;
  }
  objects_.erase(kept, objects_.end());
  auto dropRemoved = [](std::vector<Component*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->removed_; }),
               list.end());
  };
  dropRemoved(behaviours_);
  dropRemoved(updaters_);
  dropRemoved(lateUpdaters_);
  dropRemoved(fixedUpdaters_);
  startQueue_.erase(
      std::remove_if(startQueue_.begin(), startQueue_.end(), [](auto& e) { return e.first->removed_; }),
      startQueue_.end());
}

}  // namespace cc
