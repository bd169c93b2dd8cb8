// Tween: values animated towards a target over time, advanced once per frame by a TweenManager.
//
// A tween reads its start value through a getter when it starts (after its delay, not when it is created)
// and writes every update through a setter, so it works on anything the caller can read and write: a
// transform, a material colour, an anchored position. Value = start + (end - start) * ease(t / duration),
// default ease OutQuad. Loops restart from the captured start or play every odd loop backwards in time
// (Yoyo); a count of -1 loops until killed.
//
// Frame contract (TweenManager::Update):
//   - every tween that existed when the pass began advances by dt; one created during the pass (in a
//     completion callback, say) first advances in the next pass;
//   - the end value is written in the update that reaches it; completion callbacks run at the end of the
//     pass, then finish listeners (for completed and for stopped tweens alike);
//   - a killed tween never writes again from the moment of the kill; its listeners hear about it at the end
//     of the next pass (or the current one, for a kill made during the pass);
//   - a tween linked to an object that is gone ends quietly at its next update, exactly like a kill.
//
// Handles (Tween, Sequence) are small values that can be kept: once their tween is gone, IsActive() is
// false and configuration calls do nothing. Configure a tween before its first update; calls chain:
//   tweens.To<Vector3>(get, set, target, 0.25f).SetEase(Ease::OutBack, 0.8f).OnComplete([] { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/Ease.h"
#include "base/Math.h"

namespace cc {

enum class LoopType {
  Restart,  // every loop replays from the captured start value
  Yoyo,     // odd loops play backwards in time: the value at p is the forward value at duration - p
};

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

class TweenManager;
class Tween;
class Sequence;

namespace detail {
class TweenCore;
class SequenceCore;
struct TweenId {
  TweenManager* manager = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;
  friend bool operator==(const TweenId&, const TweenId&) = default;
};
}  // namespace detail

// Configuration and control shared by plain tweens and sequences; every setter returns the handle itself.
template <class Self>
class BasicTween {
 public:
  // True while the tween is waiting out its delay or playing; false once it completed, was killed or
  // ended with its target, and for an empty handle.
  bool IsActive() const;

  Self SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0) const;
  Self SetDelay(float seconds) const;
  // count: number of loops (1 plays once), -1 for endless.
  Self SetLoops(int count, LoopType type = LoopType::Restart) const;
  // The key that TweenManager::KillTarget matches (a transform, a material...).
  Self SetTarget(const void* key) const;
  // Ties the tween to an object's life: once object->IsAlive() is false the tween ends quietly.
  template <class T>
  Self SetLink(const T* object) const {
    return SetLinkRaw(object, [](const void* p) { return static_cast<const T*>(p)->IsAlive(); });
  }
  // Runs at the end of the pass in which the tween reaches its end, after the final value was written.
  // Never runs for a killed tween or for an endless one.
  Self OnComplete(std::function<void()> callback) const;

  // Called once, at the end of the pass in which the tween completes (true) or is killed or ends with
  // its target (false). Returns false, without keeping the listener, when that moment has already passed
  // or the handle is empty: the caller should then go on at once.
  bool AddFinishListener(std::function<void(bool completed)> listener) const;

  // Stops the tween where it is, without completing it (for a step of a sequence: the whole sequence).
  void Kill() const;

  const void* target() const;
  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const BasicTween& a, const BasicTween& b) { return a.id_ == b.id_; }

 protected:
  friend class TweenManager;
  friend class Sequence;
  detail::TweenCore* Resolve() const;
  Self SetLinkRaw(const void* object, bool (*alive)(const void*)) const;
  Self self() const { return static_cast<const Self&>(*this); }
  detail::TweenId id_;
};

class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;
};

// A timeline of tweens. Append places a step after everything so far, Join runs it together with the
// previous step, Insert at a given time. Each step reads its start value when the timeline reaches it and
// uses its own ease; the sequence's own ease (Linear unless set) shapes the timeline as a whole. Steps must
// be fresh tweens that have not been updated yet, with finite loops and no callbacks of their own.
class Sequence : public BasicTween<Sequence> {
 public:
  Sequence() = default;
  // A sequence converts to Tween, so sequences nest.
  Sequence Append(Tween step) const;
  Sequence Join(Tween step) const;
  Sequence Insert(float time, Tween step) const;
  Sequence AppendInterval(float seconds) const;
  // Length of one loop of the timeline so far.
  float Duration() const;
  operator Tween() const {
    Tween t;
    t.id_ = id_;
    return t;
  }

 private:
  enum class Place { Append, Join, Insert };
  Sequence Add(Place place, float time, detail::TweenId step) const;
};

extern template class BasicTween<Tween>;
extern template class BasicTween<Sequence>;

// Owns and advances every tween. The engine keeps one and calls Update once per frame after the per-frame
// callbacks; tests use their own.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A tween of a float, Vector2, Vector3 or Color towards `end`. Euler-angle rotations are Vector3 tweens
  // of the angles: each axis is interpolated literally (360 is a full turn) and the setter applies them.
  template <class T>
  Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
           float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                      std::is_same_v<T, Color>,
                  "tweens animate float, Vector2, Vector3 or Color");
    return Make(std::move(getter), std::move(setter), end, duration);
  }

  // Tweens one axis (0, 1, 2 = x, y, z) of a vector; each update writes only that axis, leaving the
  // others as they are at that moment.
  Tween ToAxis(Getter<Vector3> getter, Setter<Vector3> setter, int axis, float end, float duration);

  // Shakes a value around its start and returns to it: N = (int)(vibrato * duration) segments (at least 2),
  // segment i lasting 2 * duration * (i + 1) / (N * (N + 1)). Segment 0 goes to start + punch; with a
  // strength S = |punch| that drops by |punch| / N after each segment, odd segments go to start - punch
  // and even ones to start + punch, clamped to lengths S * elasticity and S; the last returns to start.
  // Each segment uses the tween's ease (OutQuad unless set).
  Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato = 10,
              float elasticity = 1);

  Sequence CreateSequence();

  // Advances every running tween by dt and then processes what completed or was killed.
  void Update(float dt);

  // Kill without completing every top-level tween (plain or sequence) whose target is `key`; steps inside
  // a sequence go with their sequence. Values stay where they are. Return how many were stopped.
  // A null key matches nothing.
  int KillTarget(const void* key);
  int KillAll();
  // Stops at once every tween whose linked object (or a step's) is gone, without touching the object
  // again. The engine calls it before the records of removed objects are freed (a scene unload), since a
  // later update would have to ask those records whether they are alive.
  int KillDead();

  // Tweens waiting out their delay or playing, steps of sequences not counted.
  int ActiveCount() const;

 private:
  template <class Self>
  friend class BasicTween;
  friend class Sequence;
  friend class detail::SequenceCore;

  Tween Make(Getter<float> getter, Setter<float> setter, float end, float duration);
  Tween Make(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration);
  Tween Make(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 end, float duration);
  Tween Make(Getter<Color> getter, Setter<Color> setter, Color end, float duration);
  detail::TweenId Register(std::unique_ptr<detail::TweenCore> core);
  // Registers core and hands back its tween.
  Tween Track(std::unique_ptr<detail::TweenCore> core);
  detail::TweenCore* Resolve(const detail::TweenId& id) const;
  std::unique_ptr<detail::TweenCore> Adopt(detail::TweenCore* core);
  void Advance(detail::TweenCore& core, float dt);
  void Complete(detail::TweenCore& core);
  void Stop(detail::TweenCore& core);
  void FinishPass();
  void Release(detail::TweenCore& core);

  struct Slot {
    detail::TweenCore* core = nullptr;
    uint32_t generation = 1;
  };
  std::vector<std::unique_ptr<detail::TweenCore>> active_;  // top-level tweens in creation order
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<detail::TweenCore*> finished_;  // completed or stopped, awaiting the end of a pass
  bool updating_ = false;
  bool hasHoles_ = false;
};

}  // namespace cc
