/*
 * Runs the game frame by frame: Step moves the clock once, then walks a fixed order of phases,
 * writing the current one to phase_. Suspended tasks reach the world through Get and queue in
 * delays_ and frames_, which Step drains in its task phase; routines and timed calls go to their
 * own schedulers, run later in the frame. Worlds stack: each remembers the one that was current
 * before it and puts it back when destroyed.
 */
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
constexpr double kTimeEpsilon = GameTime::kTimeEpsilon;
}  // namespace

World::World() : previous_(gCurrent) { gCurrent = this; }

World::~World() {
  phase_ = FramePhase::SceneLoad;
  UnloadScene();
  std::vector<GameObject*> persistent;
  for (auto& o : objects_)
    if (o->IsAlive() && !o->parent()) persistent.push_back(o.get());
  for (GameObject* o : persistent) RemoveNow(o);
  routines_.Clear();
  Task::CancelAll();
  // Put back last, so that code run by the teardown above still finds this world through Get.
  // Nested worlds must end in the reverse order of their creation.
  gCurrent = previous_;
}

World& World::Get() {
  assert(gCurrent && "no World");
  return *gCurrent;
}
bool World::Exists() { return gCurrent != nullptr; }

void World::NoteHierarchyChange() {
  // The caller names no world, so the whole chain is marked.
  for (World* w = gCurrent; w; w = w->previous_) w->rootsDirty_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Scheduler

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
  if (!owner || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_ || !owner->IsAlive()) {
    Log::Write("Coroutine couldn't be started because the game object '" +
               (owner && owner->gameObject_ ? owner->gameObject_->name() : std::string("?")) +
               "' is inactive!");
    // A refused routine never reaches the scheduler, so its frame has to be destroyed here.
    routine.Release().destroy();
    return {};
  }
  return routines_.Start(owner, std::move(routine));
}

void World::StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
void World::StopRoutinesOf(Component* owner) { routines_.StopAllOf(owner); }
bool World::IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }
int World::RoutineCount() const { return routines_.Count(); }

void World::AddInvoke(Component* owner, std::function<void()> fn, float delay, float rate) {
  timedCalls_.Add(owner, std::move(fn), delay, rate);
}
void World::CancelInvokes(Component* owner) { timedCalls_.CancelAllOf(owner); }
bool World::HasInvokes(const Component* owner) const { return timedCalls_.Has(owner); }

void World::AddDelay(coro::coroutine_handle<> h, int milliseconds) {
  delays_.push_back(DelayRecord{h, milliseconds / 1000.0, 0.0, time_.frameCount});
}

void World::AddNextFrame(coro::coroutine_handle<> h, bool yieldOnly) {
  // Notes whether this frame's task phase is still to come, which lets a Yield resume within the
  // same frame.
  bool before = phase_ == FramePhase::Time || phase_ == FramePhase::Input ||
                phase_ == FramePhase::StartPass || phase_ == FramePhase::Fixed;
  frames_.push_back(FrameRecord{h, time_.frameCount, yieldOnly, before});
}

// ---------------------------------------------------------------------------------------------------------
// The frame

void World::Step(float frameSeconds) {
  // 1. Time.
  phase_ = FramePhase::Time;
  // Both clocks use the capped value, so after a long stall neither catches up with real time; a
  // negative frame time counts as zero.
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
  // If the step were 0.02, with fixedTime at 0.10 and time at 0.15, this would run steps at 0.12
  // and 0.14 and leave 0.01 for a later frame. The epsilon admits a step that rounding left just
  // short.
  while (time_.fixedTime + GameTime::kFixedDeltaTime <= time_.time + kTimeEpsilon) {
    time_.fixedTime += GameTime::kFixedDeltaTime;
    // The count is taken first and entries are read by index, so a component appended by a
    // callback waits for the next step and a reallocation does no harm.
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
    // Handles are collected before any is resumed, because a resumed task may await again and push
    // onto delays_ or frames_ while they are being walked.
    std::vector<coro::coroutine_handle<>> due;
    size_t nd = delays_.size();
    for (size_t i = 0; i < nd; ++i) {
      DelayRecord& d = delays_[i];
      // The frame that asked adds nothing: at 0.02 per frame, a delay of 50 ms counts 0.02, 0.04,
      // 0.06 and ends in the third frame after the call.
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
      // A NextFrame asked for in frame 7 is ready in frame 8; a Yield from the input phase of
      // frame 7 is ready in 7, but one from its Update waits until 8.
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
  routines_.RunDue();
  timedCalls_.RunDue();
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
  routines_.RunEndOfFrame();

  // 13. Scene load.
  phase_ = FramePhase::SceneLoad;
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    // Reset before loading, so that a scene requested during the load is kept for the next frame.
    pendingScene_ = -1;
    LoadSceneNow(index);
  }
  phase_ = FramePhase::Idle;
}

// ---------------------------------------------------------------------------------------------------------
// Routine promise

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = RoutineWait::Seconds;
  // The deadline is fixed in scaled game time: 0.5 seconds asked at 3.0 gives 3.5, and a time
  // scale of zero holds the wait.
  due = World::Get().time().time + w.seconds;
  return {};
}
void Routine::promise_type::unhandled_exception() { std::abort(); }

}  // namespace cc
