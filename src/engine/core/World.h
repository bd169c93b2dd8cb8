// World: the running game. Owns the scene objects, the clock, the scheduler of routines, tasks and timed
// calls, the scenes, and runs one frame in the fixed order of phases documented in docs/engine.md:
//   1 time  2 input  3 pending Starts  4 fixed steps (FixedUpdate, collision step, trigger/contact events)
//   5 tasks  6 Update  7 tweens  8 routines and timed calls  9 LateUpdate  10 removals  11 drawing
//   12 end-of-frame routines  13 scene load.
// There is one current World (World::Get()); tests make their own.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/FixedStep.h"
#include "core/GameObject.h"
#include "core/Routine.h"
#include "core/RoutineScheduler.h"
#include "core/Services.h"
#include "core/Task.h"
#include "core/TimedCalls.h"

namespace cc {

class TweenManager;
class ClipBindings;

struct GameTime {
  float deltaTime = 0;          // scaled, capped frame time
  float unscaledDeltaTime = 0;  // capped frame time before the time scale
  double time = 0;              // scaled game time
  double unscaledTime = 0;
  double fixedTime = 0;
  float timeScale = 1;
  int frameCount = 0;
  static constexpr float kFixedDeltaTime = ::cc::kFixedDeltaTime;
  static constexpr float kMaxDeltaTime = 0.3333f;
  // Tolerance of every "time has reached the target" comparison. Frame times are single precision, so a
  // whole number of frames can sum to slightly less than its nominal length (25 frames of 0.02 s come to
  // 0.49999999 s); without a tolerance well above that drift, waits would land a frame late.
  static constexpr double kTimeEpsilon = 1e-5;
};

enum class FramePhase {
  Idle,
  Time,
  Input,
  StartPass,
  Fixed,
  Tasks,
  Update,
  Tweens,
  Routines,
  Late,
  Removal,
  Draw,
  EndOfFrame,
  SceneLoad
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world (the one most recently constructed and still alive).
  static World& Get();
  static bool Exists();

  // --- objects ---
  // A new empty object (active), optionally under a parent.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Copies original's whole hierarchy with every component; see docs/engine.md for what is copied.
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                          GameObject* parent = nullptr);
  template <class T>
  T* Instantiate(const T* component, Vector3 position, Quaternion rotation, GameObject* parent = nullptr) {
    GameObject* o = Instantiate(component->gameObject(), position, rotation, parent);
    return o->GetComponent<T>();
  }
  // Deferred removal of an object (with its children) or of one component; delay in scaled seconds.
  void Destroy(Object* target, float delay = 0);
  // Keeps a root object across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  // Alive scene objects.
  int ObjectCount() const;
  // Alive objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  // Internal: an object's parent changed (GameObject::SetParent); every live world forgets its roots.
  static void NoteHierarchyChange();
  GameObject* FindObject(const std::string& name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (o->IsAlive() && o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // The scene's services (see core/Services.h); a scene load drops those whose owners went with it.
  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // --- scenes ---
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  int activeSceneIndex() const { return activeScene_; }
  // Requests a load at the end of the frame.
  void LoadScene(int buildIndex);
  // Loads now (start-up, tests).
  void LoadSceneNow(int buildIndex);
  // Frees what nothing uses any more (the records of removed objects are kept for the scene's life).
  void UnloadUnusedAssets() {}
  bool loadPending() const { return pendingScene_ >= 0; }

  // --- frame ---
  void Step(float frameSeconds);
  const GameTime& time() const { return time_; }
  void SetTimeScale(float s) { time_.timeScale = s; }
  FramePhase phase() const { return phase_; }
  int targetFrameRate = 120;
  // The shells draw only what changed, and slow changes at a lower rate (docs/frame-pacing.md). Game code
  // that moves something quickly in a way the loop cannot see (not a tween, a particle, the pointer or a
  // sound) calls RequestFullRate in each frame it does; the loop takes the request once a frame.
  void RequestFullRate() { fullRateAsked_ = true; }
  bool TakeFullRateRequest() { return std::exchange(fullRateAsked_, false); }

  // Hooks for the platform services.
  std::function<void()> sampleInput;              // phase 2
  std::vector<std::function<void()>> fixedHooks;  // phase 4, after FixedUpdate callbacks, per fixed step
  std::function<void(float)> updateTweens;        // phase 7
  std::function<void()> draw;                     // phase 11
  std::vector<std::function<void()>> sceneUnloadHooks;  // before a scene's objects go
  // How clips write the interface's properties (set by the interface layer; see ClipPlayer).
  const ClipBindings* clipBindings = nullptr;

  // --- scheduler (used through Component and Task) ---
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(Component* owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  int RoutineCount() const;
  void AddInvoke(Component* owner, std::function<void()> fn, float delay, float rate);
  void CancelInvokes(Component* owner);
  bool HasInvokes(const Component* owner) const;
  void AddDelay(coro::coroutine_handle<> h, int milliseconds);
  void AddNextFrame(coro::coroutine_handle<> h, bool yieldOnly);

  // Internal: called by GameObject and Component.
  void OnComponentAdded(Component* c);
  void ActivateSubtree(GameObject* root);
  void DeactivateSubtree(GameObject* root, const std::vector<GameObject*>& deactivated);
  void RunAwakeEnable(GameObject* o);
  void QueueStart(Component* c);

 private:
  bool fullRateAsked_ = false;
  struct DelayRecord {
    coro::coroutine_handle<> h;
    double seconds;
    double elapsed;
    int frameAsked;
  };
  struct FrameRecord {
    coro::coroutine_handle<> h;
    int frameAsked;
    bool yieldOnly;
    bool beforeTasksPhase;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };

  GameObject* NewObject(const std::string& name);
  void RunStartPass(bool onlyUpdatePhase);
  void CarryOutRemovals();
  void RemoveNow(GameObject* o);
  void RemoveComponentNow(Component* c);
  void UnloadScene();
  void CompactObjects();

  GameTime time_;
  FramePhase phase_ = FramePhase::Idle;
  bool building_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<Component*> behaviours_;
  // The awoken components whose type overrides each per-frame callback, in the order of behaviours_.
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  void AddBehaviour(Component* c);
  std::vector<std::pair<Component*, bool>> startQueue_;  // (component, queued during the Update phase)
  std::vector<Object*> pendingRemovals_;
  std::vector<std::pair<Object*, double>> delayedRemovals_;
  RoutineScheduler routines_{time_};
  TimedCalls timedCalls_{time_};
  std::vector<DelayRecord> delays_;
  std::vector<FrameRecord> frames_;
  std::vector<SceneEntry> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  // Objects removed since the last compaction. They stay in objects_ (every pass over it skips the removed)
  // until they are a sixteenth of it: a compaction reads every object, too much for each frame that removes
  // a few.
  size_t removedSinceCompact_ = 0;
  // RootObjects is asked several times a frame (main camera, canvases); the list is kept and rebuilt only
  // after objects were made, removed, compacted or reparented.
  mutable std::vector<GameObject*> roots_;
  mutable bool rootsDirty_ = true;
  Services services_;
  World* previous_ = nullptr;
};

// The spelling of a scene-wide service the game reads: `static inline ServiceRef<InputHandler> instance;`
// lets `InputHandler::instance->...` read the current world's service, or null when there is none.
template <class T>
struct ServiceRef {
  T* get() const { return World::Exists() ? World::Get().services().template Find<T>() : nullptr; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
};

// Shorthands for game code.
inline World& world() { return World::Get(); }
inline const GameTime& Time() { return World::Get().time(); }
inline void Destroy(Object* o, float delay = 0) { World::Get().Destroy(o, delay); }

}  // namespace cc
