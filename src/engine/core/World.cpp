#include "core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "base/Log.h"

namespace cc {

namespace {
World* gCurrent = nullptr;
uint64_t gNextInstanceId = 1;
constexpr double kTimeEpsilon = GameTime::kTimeEpsilon;
}  // namespace

namespace detail {
thread_local CloneContext* gCloneContext = nullptr;
}

namespace detail {
namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> slots;
  return slots;
}
}  // namespace
uint32_t AcquireSlot() {
  auto& free = FreeSlots();
  if (!free.empty()) {
    uint32_t s = free.back();
    free.pop_back();
    return s;
  }
  SlotGenerations().push_back(1);
  return static_cast<uint32_t>(SlotGenerations().size() - 1);
}
void ReleaseSlot(uint32_t slot) {
  ++SlotGenerations()[slot];
  FreeSlots().push_back(slot);
}
}  // namespace detail

Object::Object()
    : slot_(detail::AcquireSlot()), generation_(detail::SlotGenerations()[slot_]), id_(gNextInstanceId++) {}
Object::Object(const Object& other)
    : slot_(detail::AcquireSlot()),
      generation_(detail::SlotGenerations()[slot_]),
      id_(gNextInstanceId++),
      name_(other.name_) {}
Object::~Object() { detail::ReleaseSlot(slot_); }

struct World::RoutineRecord {
  uint64_t id;
  Component* owner;
  coro::coroutine_handle<Routine::promise_type> h;
  int frameAsked = 0;
  bool finished = false;
  bool stopRequested = false;
  // Its body is executing (possibly further down the stack, below a routine it started): its frame must
  // not be destroyed until that resumption returns.
  bool resuming = false;
};

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
  phase_ = FramePhase::SceneLoad;
  UnloadScene();
  std::vector<GameObject*> persistent;
  for (auto& o : objects_)
    if (o->IsAlive() && !o->parent()) persistent.push_back(o.get());
  for (GameObject* o : persistent) RemoveNow(o);
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  routines_.clear();
  Task::CancelAll();
  gCurrent = previous_;
}

World& World::Get() {
  assert(gCurrent && "no World");
  return *gCurrent;
}
bool World::Exists() { return gCurrent != nullptr; }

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

void World::NoteHierarchyChange() {
  for (World* w = gCurrent; w; w = w->previous_) w->rootsDirty_ = true;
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

// ---------------------------------------------------------------------------------------------------------
// Scheduler

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  auto h = routine.Release();
  if (!owner || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_ || !owner->IsAlive()) {
    Log::Write("Coroutine couldn't be started because the game object '" +
               (owner && owner->gameObject_ ? owner->gameObject_->name() : std::string("?")) +
               "' is inactive!");
    h.destroy();
    return {};
  }
  auto rec = std::make_unique<RoutineRecord>();
  rec->id = nextRoutineId_++;
  rec->owner = owner;
  rec->h = h;
  RoutineRecord* r = rec.get();
  routines_.push_back(std::move(rec));
  ResumeRoutine(*r);
  return RoutineHandle{r->id};
}

void World::ResumeRoutine(RoutineRecord& r) {
  auto h = r.h;
  h.promise().wait = RoutineWait::None;
  r.resuming = true;
  h.resume();
  r.resuming = false;
  r.frameAsked = time_.frameCount;
  if (h.done() || r.stopRequested) {
    r.finished = true;
    h.destroy();
    r.h = nullptr;
  }
}

void World::StopRoutine(RoutineHandle handle) {
  if (!handle.IsSet()) return;
  for (auto& r : routines_) {
    if (r->id != handle.id || r->finished) continue;
    if (r->resuming) {
      r->stopRequested = true;
    } else {
      r->finished = true;
      if (r->h) r->h.destroy();
      r->h = nullptr;
    }
  }
}

void World::StopRoutinesOf(Component* owner) {
  for (auto& r : routines_) {
    if (r->owner != owner || r->finished) continue;
    StopRoutine(RoutineHandle{r->id});
  }
}

bool World::IsRoutineRunning(RoutineHandle handle) const {
  for (auto& r : routines_)
    if (r->id == handle.id) return !r->finished;
  return false;
}

int World::RoutineCount() const {
  int n = 0;
  for (auto& r : routines_)
    if (!r->finished) ++n;
  return n;
}

void World::RunRoutines() {
  auto finishedIds = [&] {
    std::vector<uint64_t> ids;
    for (auto& r : routines_)
      if (r->finished) ids.push_back(r->id);
    return ids;
  };
  auto isDone = [&](uint64_t id) {
    for (auto& r : routines_)
      if (r->id == id) return r->finished;
    return true;  // unknown or already forgotten
  };
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.finished || !r.h) continue;
    auto& p = r.h.promise();
    bool due = false;
    switch (p.wait) {
      case RoutineWait::Frame:
        due = r.frameAsked < time_.frameCount;
        break;
      case RoutineWait::Seconds:
        due = r.frameAsked < time_.frameCount && time_.time + kTimeEpsilon >= p.due;
        break;
      case RoutineWait::Routine:
        due = isDone(p.waitOn);
        break;
      default:
        break;
    }
    if (due) ResumeRoutine(*routines_[i]);
  }
  // Routines waiting for one that finished during this pass resume in the same phase.
  for (bool progressed = true; progressed;) {
    progressed = false;
    for (size_t i = 0; i < routines_.size(); ++i) {
      RoutineRecord& r = *routines_[i];
      if (r.finished || !r.h) continue;
      auto& p = r.h.promise();
      if (p.wait == RoutineWait::Routine && isDone(p.waitOn)) {
        ResumeRoutine(r);
        progressed = true;
      }
    }
  }
  (void)finishedIds;
  // Forget finished records nobody can wait on any more.
  std::vector<uint64_t> awaited;
  for (auto& r : routines_)
    if (!r->finished && r->h && r->h.promise().wait == RoutineWait::Routine)
      awaited.push_back(r->h.promise().waitOn);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [&](auto& r) {
                                   return r->finished &&
                                          std::find(awaited.begin(), awaited.end(), r->id) == awaited.end();
                                 }),
                  routines_.end());
}

void World::RunEndOfFrame() {
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.finished || !r.h) continue;
    if (r.h.promise().wait == RoutineWait::EndOfFrame) ResumeRoutine(r);
  }
}

void World::AddInvoke(Component* owner, std::function<void()> fn, float delay, float rate) {
  invokes_.push_back(InvokeRecord{owner, std::move(fn), time_.time + delay, rate, nextInvokeSeq_++});
}

void World::CancelInvokes(Component* owner) {
  for (auto& inv : invokes_)
    if (inv.owner == owner) inv.owner = nullptr;
}

bool World::HasInvokes(const Component* owner) const {
  for (auto& inv : invokes_)
    if (inv.owner == owner) return true;
  return false;
}

void World::RunInvokes() {
  uint64_t lastSeq = nextInvokeSeq_;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].seq >= lastSeq || !invokes_[i].owner) continue;
    if (time_.time + kTimeEpsilon < invokes_[i].due) continue;
    auto fn = invokes_[i].fn;  // the call may add invokes and move the vector
    if (invokes_[i].rate > 0) {
      double next = invokes_[i].due + invokes_[i].rate;
      while (next <= time_.time + kTimeEpsilon) next += invokes_[i].rate;  // no catch-up bursts
      invokes_[i].due = next;
    } else {
      invokes_[i].owner = nullptr;
    }
    fn();
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& r) { return !r.owner; }),
                 invokes_.end());
}

void World::AddDelay(coro::coroutine_handle<> h, int milliseconds) {
  delays_.push_back(DelayRecord{h, milliseconds / 1000.0, 0.0, time_.frameCount});
}

void World::AddNextFrame(coro::coroutine_handle<> h, bool yieldOnly) {
  bool before = phase_ == FramePhase::Time || phase_ == FramePhase::Input ||
                phase_ == FramePhase::StartPass || phase_ == FramePhase::Fixed;
  frames_.push_back(FrameRecord{h, time_.frameCount, yieldOnly, before});
}

// ---------------------------------------------------------------------------------------------------------
// The frame

void World::Step(float frameSeconds) {
  // 1. Time.
  phase_ = FramePhase::Time;
  float capped = std::min(std::max(frameSeconds, 0.0f), GameTime::kMaxDeltaTime);
  time_.unscaledDeltaTime = capped;
  time_.deltaTime = capped * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += capped;
  time_.frameCount += 1;

  // 2. Input.
  phase_ = FramePhase::Input;
  if (sampleInput) sampleInput();

  // 3. Starts of components that became active since the last Update phase.
  phase_ = FramePhase::StartPass;
  RunStartPass(false);

  // 4. Fixed steps.
  phase_ = FramePhase::Fixed;
  while (time_.fixedTime + GameTime::kFixedDeltaTime <= time_.time + kTimeEpsilon) {
    time_.fixedTime += GameTime::kFixedDeltaTime;
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = fixedUpdaters_[i];
      if (!c->removed_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) c->FixedUpdate();
    }
    for (auto& hook : fixedHooks) hook();
  }

  // 5. Tasks.
  phase_ = FramePhase::Tasks;
  {
    std::vector<coro::coroutine_handle<>> due;
    size_t nd = delays_.size();
    for (size_t i = 0; i < nd; ++i) {
      DelayRecord& d = delays_[i];
      if (d.frameAsked >= time_.frameCount) continue;
      d.elapsed += time_.deltaTime;
      if (d.elapsed + kTimeEpsilon >= d.seconds) {
        due.push_back(d.h);
        d.h = nullptr;
      }
    }
    delays_.erase(std::remove_if(delays_.begin(), delays_.end(), [](auto& d) { return !d.h; }),
                  delays_.end());
    size_t nf = frames_.size();
    for (size_t i = 0; i < nf; ++i) {
      FrameRecord& f = frames_[i];
      bool ready = f.frameAsked < time_.frameCount || (f.yieldOnly && f.beforeTasksPhase);
      if (ready) {
        due.push_back(f.h);
        f.h = nullptr;
      }
    }
    frames_.erase(std::remove_if(frames_.begin(), frames_.end(), [](auto& f) { return !f.h; }),
                  frames_.end());
    for (auto h : due) detail::ResumeChain(h);
  }

  // Components activated during phases 3 to 5 start before their first Update.
  RunStartPass(false);

  // 6. Update.
  phase_ = FramePhase::Update;
  {
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = updaters_[i];
      if (!c->removed_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) c->Update();
    }
  }
  // Those that became active during Update start before the late phase.
  RunStartPass(true);

  // 7. Tweens.
  phase_ = FramePhase::Tweens;
  if (updateTweens) updateTweens(time_.deltaTime);

  // 8. Routines and timed calls; delayed removals come due here too.
  phase_ = FramePhase::Routines;
  RunRoutines();
  RunInvokes();
  for (auto& [obj, due] : delayedRemovals_)
    if (obj && time_.time + kTimeEpsilon >= due) {
      Destroy(obj, 0);
      obj = nullptr;
    }
  delayedRemovals_.erase(
      std::remove_if(delayedRemovals_.begin(), delayedRemovals_.end(), [](auto& e) { return !e.first; }),
      delayedRemovals_.end());

  // 9. LateUpdate.
  phase_ = FramePhase::Late;
  {
    size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = lateUpdaters_[i];
      if (!c->removed_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) c->LateUpdate();
    }
  }

  // 10. Removals.
  phase_ = FramePhase::Removal;
  CarryOutRemovals();

  // 11. Drawing.
  phase_ = FramePhase::Draw;
  if (draw) draw();

  // 12. End of frame.
  phase_ = FramePhase::EndOfFrame;
  RunEndOfFrame();

  // 13. Scene load.
  phase_ = FramePhase::SceneLoad;
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    pendingScene_ = -1;
    LoadSceneNow(index);
  }
  phase_ = FramePhase::Idle;
}

// ---------------------------------------------------------------------------------------------------------
// Routine promise

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = RoutineWait::Seconds;
  due = World::Get().time().time + w.seconds;
  return {};
}
void Routine::promise_type::unhandled_exception() { std::abort(); }

}  // namespace cc
