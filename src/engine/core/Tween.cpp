/*
 * Runs the frame-by-frame life of tweens: starting, easing, looping, nesting in sequences, and
 * ending. Handles hold a slot and a generation rather than a pointer, so each handle call first
 * resolves the id and does nothing once the tween is gone. Update advances the top-level cores,
 * which write through their setters; a sequence in turn renders its steps, and these are never
 * advanced by themselves. Ending a tween merely marks it and queues it in finished_. FinishPass
 * then runs callbacks, notifies listeners, frees slots and destroys the cores, so raw core
 * pointers stay valid throughout a pass.
 */
#include "core/Tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace cc {
namespace detail {

// Delayed and Playing count as running. Completed and Stopped are final and differ in what
// follows: Completed runs onComplete, and listeners receive true for it and false for Stopped.
enum class State : uint8_t { Delayed, Playing, Completed, Stopped };

// The state every kind of tween shares: timing, loops, callbacks and its place in the manager.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Reads the start values; runs once, when the tween starts or its sequence reaches it.
  virtual void Startup() = 0;
  // Writes the value at `pos` seconds into a forward loop, pos in [0, duration].
  virtual void Render(float pos) = 0;
  // Without a link the tween counts as alive. The linked object is not owned; it is asked through
  // the function stored beside it.
  virtual bool Alive() const { return !linkAlive || linkAlive(link); }
  virtual SequenceCore* AsSequence() { return nullptr; }

  bool Running() const { return state == State::Delayed || state == State::Playing; }
  // Time from start to end inside a sequence (finite loops only).
  float Span() const { return delay + (duration > 0 ? duration * static_cast<float>(loops) : 0); }

  // The final value: the end of the last loop, which is the start when that loop played backwards.
  void RenderEnd() {
    // Loops count from 0, so the last one has index loops - 1. Two Yoyo loops end on index 1,
    // which runs backwards, and the tween finishes on its start value; three end on index 2 and
    // finish on the end value.
    bool backward = loopType == LoopType::Yoyo && (loops - 1) % 2 == 1;
    Render(backward ? 0 : duration);
  }

  // Writes the value `played` seconds after the start (loops included), for a step of a sequence.
  void RenderPlayed(float played) {
    if (duration <= 0 || played >= duration * static_cast<float>(loops)) return RenderEnd();
    // With duration 2, three Yoyo loops and played 2.5, k is 1 and pos 0.5; loop 1 is odd, so the
    // value is rendered at 2 - 0.5 = 1.5.
    float k = std::floor(played / duration);
    float pos = std::clamp(played - k * duration, 0.0f, duration);
    int loop = static_cast<int>(k);
    // The division can round up to the loop count although played is still below the total length,
    // so the end is checked once more.
    if (loop >= loops) return RenderEnd();
    Render(loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - pos : pos);
  }

  // The outermost sequence holding this tween, or the tween itself when it is top-level. Running
  // state and kills are decided there, because steps have no independent life in the manager.
  TweenCore* Root() {
    TweenCore* c = this;
    while (c->parent) c = c->parent;
    return c;
  }

  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  float delay = 0;
  float duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  const void* target = nullptr;
  const void* link = nullptr;
  bool (*linkAlive)(const void*) = nullptr;
  std::function<void()> onComplete;
  // Moved out and called once when the end is processed; unlike onComplete, several can be
  // registered.
  std::vector<std::function<void(bool)>> listeners;

  State state = State::Delayed;
  bool started = false;    // start values read
  bool advanced = false;   // seen by an update: too late to become a step of a sequence
  bool announced = false;  // its end has been processed; listeners added now would never fire
  // Used by top-level tweens. A step's delay is instead measured from its local time in the
  // sequence.
  float delayElapsed = 0;
  float position = 0;  // within the current loop
  int loopIndex = 0;   // loops played so far; only its parity is kept for endless tweens
  // Set when a sequence takes the tween over, null for a top-level tween. The sequence owns the
  // step, so this pointer does not own anything.
  TweenCore* parent = nullptr;
  // Index of this core's entry in the manager's slot table, needed to free that entry on release.
  uint32_t slot = 0;
};

template <class T>
class ValueCore final : public TweenCore {
 public:
  ValueCore(Getter<T> g, Setter<T> s, T e, float d) : getter_(std::move(g)), setter_(std::move(s)), end_(e) {
    duration = d;
  }
  void Startup() override { start_ = getter_(); }
  void Render(float pos) override {
    // Testing the end first makes a zero-length tween write its end value, and both ends are
    // written exactly instead of through the rounding formula. In between, a start of 2, an end of
    // 6 and an eased fraction of 0.5 give 4.
    if (pos >= duration)
      setter_(end_);
    else if (pos <= 0)
      setter_(start_);
    else
      setter_(start_ + (end_ - start_) * Evaluate(ease, pos, duration, overshoot, period));
  }

 private:
  Getter<T> getter_;
  Setter<T> setter_;
  T start_{};
  T end_;
};

// Precomputes its swings as segments with offsets relative to the origin, so the origin can be
// read later, at Startup, and repeated loops reuse the same table.
class PunchCore final : public TweenCore {
 public:
  PunchCore(Getter<Vector3> g, Setter<Vector3> s, Vector3 punch, float d, int vibrato, float elasticity)
      : getter_(std::move(g)), setter_(std::move(s)) {
    duration = d;
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // The segment count is taken in single precision on purpose: 10 * 0.7f rounds up to 7 there.
    int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * d));
    float strength = punch.Magnitude();
    float decay = strength / static_cast<float>(n);
    float end = 0;
    for (int i = 0; i < n; ++i) {
      // Segment lengths grow linearly and add up to d. With d = 0.5 and vibrato 10, n is 5 and the
      // lengths are 1/30, 2/30, 3/30, 4/30 and 5/30, together 0.5.
      float length = 2 * d * static_cast<float>(i + 1) / static_cast<float>(n * (n + 1));
      end += length;
      Vector3 offset;
      if (i == n - 1)
        offset = Vector3::Zero();
      else if (i == 0)
        offset = punch;
      else if (i % 2 == 1)
        offset = -Vector3::ClampMagnitude(punch, strength * elasticity);
      else
        offset = Vector3::ClampMagnitude(punch, strength);
      // For a punch of length 1 and n = 5, strength runs 1, 0.8, 0.6, 0.4 before the final return
      // to zero offset.
      strength -= decay;
      // The last end is pinned to d, so rounding in the running sum cannot move it away from the
      // duration.
      segments_.push_back({length, i == n - 1 ? d : end, offset});
    }
  }

  void Startup() override { origin_ = getter_(); }

  void Render(float pos) override {
    if (pos >= duration || pos <= 0) return setter_(origin_);
    size_t i = 0;
    while (i + 1 < segments_.size() && pos >= segments_[i].end) ++i;
    const Segment& seg = segments_[i];
    Vector3 from = i == 0 ? origin_ : origin_ + segments_[i - 1].offset;
    Vector3 to = origin_ + seg.offset;
    // Continuing the n = 5, d = 0.5 example, pos 0.05 lies in segment 1, which spans 1/30 to 0.1.
    // Local time is about 0.0167 of a length of about 0.0667, a quarter of the way from the punch
    // to the opposite swing.
    float local = pos - (seg.end - seg.length);
    setter_(from + (to - from) * Evaluate(ease, local, seg.length, overshoot, period));
  }

 private:
  struct Segment {
    float length;
    float end;  // time at which it ends, from the start of the punch
    Vector3 offset;
  };
  Getter<Vector3> getter_;
  Setter<Vector3> setter_;
  Vector3 origin_;
  std::vector<Segment> segments_;
};

// A timeline that owns its steps and drives them through Render alone. It can be a step itself,
// since its parent renders it like any other core.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  void Startup() override {}

  // Renders every step that the timeline has reached. Moving forward, earlier steps are written first, so
  // a later step on the same value wins and reads its start from what the earlier one left; moving
  // backward the order reverses.
  void Render(float pos) override {
    float p = pos;
    // An ease on the sequence bends the timeline position, which may then move backwards or leave
    // [0, duration]; the direction test and the clamping in Visit work on this bent position.
    if (ease != Ease::Linear && duration > 0) p = duration * Evaluate(ease, pos, duration, overshoot, period);
    bool forward = p >= lastPos_;
    lastPos_ = p;
    if (forward) {
      for (Step& s : steps_) Visit(s, p);
    } else {
      for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) Visit(*it, p);
    }
  }

  // One dead step, at any nesting depth, makes the whole sequence count as dead, so Advance stops
  // it before any step is written.
  bool Alive() const override {
    if (!TweenCore::Alive()) return false;
    return std::all_of(steps_.begin(), steps_.end(), [](const Step& s) { return s.tween->Alive(); });
  }

  SequenceCore* AsSequence() override { return this; }

  void Add(std::unique_ptr<TweenCore> step, float start) {
    step->parent = this;
    // The span is fixed here, before ownership moves into the list. A later change to the step's
    // delay or loops would not reach it, which is why those setters assert that the tween has no
    // parent.
    float span = step->Span();
    // upper_bound finds the place after all steps with the same start, so among equals the one
    // added later is written later when moving forward.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), start,
                               [](float t, const Step& s) { return t < s.start; });
    steps_.insert(at, Step{std::move(step), start, span, -1});
    lastInsert_ = start;
    duration = std::max(duration, start + span);
  }

  void AddInterval(float seconds) {
    // A Join after an interval starts where the interval began: with duration 2 and an interval of
    // 0.5, the length becomes 2.5 and the joined step starts at 2.
    lastInsert_ = duration;
    duration += seconds;
  }

  float lastInsert() const { return lastInsert_; }

  template <class F>
  void ForEachStep(F&& f) {
    for (Step& s : steps_) f(*s.tween);
  }

 private:
  struct Step {
    std::unique_ptr<TweenCore> tween;
    float start;
    float span;
    float lastLocal;  // -1 until first written
  };

  // Brings one step to timeline position p. A step starting at 1 with delay 0.25 and duration 0.5
  // has span 0.75; at p = 1.5 its local time is 0.5 and it renders 0.25 seconds played.
  static void Visit(Step& s, float p) {
    TweenCore& t = *s.tween;
    float local = std::clamp(p - s.start, 0.0f, s.span);
    if (!t.started) {
      // A step not yet reached must neither read its start value nor write, even when the timeline
      // moves backwards over it.
      if (p < s.start || local < t.delay) return;
      t.started = true;
      t.state = State::Playing;
      t.Startup();
    } else if (local == s.lastLocal) {
      // A step resting at either end of its span is not written again, so it does not overwrite
      // other steps that share its value.
      return;
    }
    s.lastLocal = local;
    t.RenderPlayed(std::max(0.0f, local - t.delay));
  }

  std::vector<Step> steps_;  // by start time; equal starts keep the order they were added in
  float lastInsert_ = 0;
  float lastPos_ = -1;
};

}  // namespace detail

using detail::State;
using detail::TweenCore;

// ---- Handles

template <class Self>
TweenCore* BasicTween<Self>::Resolve() const {
  // An empty handle has no manager and resolves to null, as does a handle whose slot has been
  // released.
  return id_.manager ? id_.manager->Resolve(id_) : nullptr;
}

// A step's own state stays Playing after its span has passed, so activity is judged by the root.
template <class Self>
bool BasicTween<Self>::IsActive() const {
  TweenCore* c = Resolve();
  return c && c->Root()->Running();
}

template <class Self>
Self BasicTween<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (TweenCore* c = Resolve()) {
    c->ease = ease;
    c->overshoot = overshootOrAmplitude;
    c->period = period;
  }
  return self();
}

template <class Self>
Self BasicTween<Self>::SetDelay(float seconds) const {
  if (TweenCore* c = Resolve()) {
    assert(!c->parent && "set a step's timing before adding it to a sequence");
    c->delay = std::max(0.0f, seconds);
  }
  return self();
}

template <class Self>
Self BasicTween<Self>::SetLoops(int count, LoopType type) const {
  if (TweenCore* c = Resolve()) {
    assert(!c->parent && "set a step's timing before adding it to a sequence");
    // Any negative count becomes -1 for endless, and 0 becomes 1.
    c->loops = count < 0 ? -1 : std::max(count, 1);
    c->loopType = type;
  }
  return self();
}

template <class Self>
Self BasicTween<Self>::SetTarget(const void* key) const {
  if (TweenCore* c = Resolve()) c->target = key;
  return self();
}

template <class Self>
Self BasicTween<Self>::SetLinkRaw(const void* object, bool (*alive)(const void*)) const {
  if (TweenCore* c = Resolve()) {
    c->link = object;
    // Passing a null object removes the link, so the tween no longer depends on anything.
    c->linkAlive = object ? alive : nullptr;
  }
  return self();
}

// Holds a single callback; setting another one replaces it.
template <class Self>
Self BasicTween<Self>::OnComplete(std::function<void()> callback) const {
  if (TweenCore* c = Resolve()) {
    assert(!c->parent && "steps of a sequence have no callbacks of their own");
    c->onComplete = std::move(callback);
  }
  return self();
}

template <class Self>
bool BasicTween<Self>::AddFinishListener(std::function<void(bool completed)> listener) const {
  TweenCore* c = Resolve();
  // After the announcement the listener list has already been taken, so a late listener is refused
  // rather than silently kept.
  if (!c || c->announced) return false;
  assert(!c->parent && "listen to the sequence, not to its steps");
  c->listeners.push_back(std::move(listener));
  return true;
}

template <class Self>
void BasicTween<Self>::Kill() const {
  if (TweenCore* c = Resolve()) id_.manager->Stop(*c->Root());
}

template <class Self>
const void* BasicTween<Self>::target() const {
  TweenCore* c = Resolve();
  return c ? c->target : nullptr;
}

// The member bodies live here, so both handle types must be instantiated here to match the extern
// template declarations in the header.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

Sequence Sequence::Append(Tween step) const { return Add(Place::Append, 0, step.id_); }
Sequence Sequence::Join(Tween step) const { return Add(Place::Join, 0, step.id_); }
Sequence Sequence::Insert(float time, Tween step) const { return Add(Place::Insert, time, step.id_); }

Sequence Sequence::AppendInterval(float seconds) const {
  if (TweenCore* c = Resolve()) {
    assert(c->AsSequence() && !c->advanced);
    c->AsSequence()->AddInterval(std::max(0.0f, seconds));
  }
  return *this;
}

float Sequence::Duration() const {
  TweenCore* c = Resolve();
  return c ? c->duration : 0;
}

// Checks the step, picks its start time and moves its ownership from the manager into the
// sequence. The step keeps its slot, so its handle still resolves.
Sequence Sequence::Add(Place place, float time, detail::TweenId stepId) const {
  TweenCore* c = Resolve();
  if (!c) return *this;
  detail::SequenceCore* seq = c->AsSequence();
  TweenManager* manager = id_.manager;
  // Slot numbers mean something only within one manager; an id from another could match an
  // unrelated tween here.
  TweenCore* step = stepId.manager == manager ? manager->Resolve(stepId) : nullptr;
  assert(seq && !seq->advanced && "steps are added before the sequence's first update");
  assert(step && step != c && !step->parent && "a step is a tween of this manager, not already placed");
  assert(!step->advanced && step->Running() && "a step must not have been updated yet");
  assert(step->loops >= 0 && "a step cannot loop endlessly");
  assert(!step->onComplete && step->listeners.empty() && "steps have no callbacks of their own");
  // Where asserts are compiled out, these cases leave the sequence unchanged. An endless step is
  // refused because its loop count of -1 would make the span meaningless.
  if (!seq || !step || step == c || step->parent || step->advanced || step->loops < 0) return *this;
  float start = place == Place::Append ? seq->duration : place == Place::Join ? seq->lastInsert() : time;
  seq->Add(manager->Adopt(step), std::max(0.0f, start));
  return *this;
}

// ---- Manager

TweenManager::TweenManager() = default;
// Defined here because destroying the owned cores needs their complete type. Tweens still present
// are destroyed without running callbacks or listeners.
TweenManager::~TweenManager() = default;

// Gives the core a slot, reusing a freed one if possible, and appends it to active_. The slot's
// generation, raised at each release, tells the new handle from older ones to the same slot.
detail::TweenId TweenManager::Register(std::unique_ptr<TweenCore> core) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].core = core.get();
  core->slot = slot;
  active_.push_back(std::move(core));
  return {this, slot, slots_[slot].generation};
}

// The generation must match, so a handle to a finished tween cannot reach the one that later took
// its slot.
TweenCore* TweenManager::Resolve(const detail::TweenId& id) const {
  if (id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return nullptr;
  return slots_[id.slot].core;
}

std::unique_ptr<TweenCore> TweenManager::Adopt(TweenCore* core) {
  // A step is usually the tween created just before, at the back.
  for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
    if (it->get() == core) {
      // Moving the pointer out leaves a null entry in active_. Erasing it at once would shift
      // entries under a running Update loop, so FinishPass removes it, and loops over active_ test
      // for null.
      hasHoles_ = true;
      return std::move(*it);
    }
  }
  assert(false && "not a top-level tween of this manager");
  return nullptr;
}

Tween TweenManager::Track(std::unique_ptr<detail::TweenCore> core) {
  Tween t;
  t.id_ = Register(std::move(core));
  return t;
}

Tween TweenManager::Make(Getter<float> getter, Setter<float> setter, float end, float duration) {
  return Track(
      std::make_unique<detail::ValueCore<float>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Make(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration) {
  return Track(
      std::make_unique<detail::ValueCore<Vector2>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Make(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 end, float duration) {
  return Track(
      std::make_unique<detail::ValueCore<Vector3>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::Make(Getter<Color> getter, Setter<Color> setter, Color end, float duration) {
  return Track(
      std::make_unique<detail::ValueCore<Color>>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::ToAxis(Getter<Vector3> getter, Setter<Vector3> setter, int axis, float end,
                           float duration) {
  assert(axis >= 0 && axis <= 2);
  // The getter is copied here because the setter lambda below moves from it.
  Getter<float> get = [getter, axis] { return getter()[axis]; };
  Setter<float> set = [getter = std::move(getter), setter = std::move(setter), axis](float v) {
    // Reading the whole vector at each write lets separate tweens drive different axes of the same
    // value without undoing each other.
    Vector3 current = getter();
    current[axis] = v;
    setter(current);
  };
  return Make(std::move(get), std::move(set), end, duration);
}

Tween TweenManager::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                          int vibrato, float elasticity) {
  return Track(std::make_unique<detail::PunchCore>(std::move(getter), std::move(setter), punch, duration,
                                                   vibrato, elasticity));
}

Sequence TweenManager::CreateSequence() {
  Sequence s;
  s.id_ = Register(std::make_unique<detail::SequenceCore>());
  return s;
}

// Moves one top-level tween forward: link check, delay, start, loop counting, then a single write.
// A large dt can cross several loops, but the intermediate ends are not rendered.
void TweenManager::Advance(TweenCore& c, float dt) {
  c.advanced = true;
  if (!c.Alive()) return Stop(c);
  if (c.state == State::Delayed) {
    c.delayElapsed += dt;
    if (c.delayElapsed < c.delay) return;
    // Time beyond the delay counts as play time: a delay of 0.1 reached at 0.12 starts the tween
    // 0.02 seconds in.
    dt = c.delayElapsed - c.delay;
    c.state = State::Playing;
    c.started = true;
    c.Startup();
  }
  if (c.duration <= 0) {
    c.Render(c.duration);
    return Complete(c);
  }
  c.position += dt;
  if (c.position >= c.duration) {
    // With duration 1, position 0.75 and dt 0.5, the position becomes 1.25, so k is 1 and 0.25
    // remains. In the second loop of a Yoyo tween this renders at 0.75.
    float k = std::floor(c.position / c.duration);
    c.position -= k * c.duration;
    // Rounding in the subtraction can leave the position slightly below 0 or still at the
    // duration; both are brought back into the loop, the second counting as one more loop.
    if (c.position < 0) c.position = 0;
    if (c.position >= c.duration) {
      c.position = 0;
      k += 1;
    }
    if (c.loops >= 0) {
      // Compared as floats before any conversion, so the cast below sees a k smaller than the
      // number of loops left.
      if (k >= static_cast<float>(c.loops - c.loopIndex)) {
        c.loopIndex = c.loops;
        c.RenderEnd();
        return Complete(c);
      }
      c.loopIndex += static_cast<int>(k);
    } else {
      // An endless tween needs just the parity for Yoyo. Taking the remainder first keeps both a
      // huge k and a long run from overflowing the int.
      c.loopIndex = (c.loopIndex + static_cast<int>(std::fmod(k, 2.0f))) % 2;
    }
  }
  bool backward = c.loopType == LoopType::Yoyo && c.loopIndex % 2 == 1;
  c.Render(backward ? c.duration - c.position : c.position);
}

void TweenManager::Complete(TweenCore& c) {
  c.state = State::Completed;
  finished_.push_back(&c);
}

// Marks the tween at once, so no later update advances it, and leaves active_ untouched, which
// lets the kill functions call this while iterating. The check keeps a repeated kill from queueing
// the tween twice.
void TweenManager::Stop(TweenCore& c) {
  if (!c.Running()) return;
  c.state = State::Stopped;
  finished_.push_back(&c);
}

void TweenManager::Update(float dt) {
  assert(!updating_ && "TweenManager::Update is not re-entrant");
  updating_ = true;
  // Tweens created from here on (by setters or callbacks) wait for the next pass.
  size_t count = active_.size();
  // Indexing is needed because a setter may create tweens and make active_ reallocate; the cores
  // are on the heap and do not move.
  for (size_t i = 0; i < count; ++i) {
    TweenCore* c = active_[i].get();
    if (c && c->Running()) Advance(*c, dt);
  }
  FinishPass();
  updating_ = false;
}

// Works in batches: all completion callbacks of a batch run before its listeners, and whatever
// they stop forms the next batch. Slots are released and cores destroyed after the last batch, so
// pointers in finished_ hold until then.
void TweenManager::FinishPass() {
  // Callbacks may kill more tweens; those are announced in the same pass, batch after batch.
  size_t done = 0;
  while (done < finished_.size()) {
    size_t end = finished_.size();
    for (size_t i = done; i < end; ++i) {
      TweenCore* c = finished_[i];
      if (c->state == State::Completed && c->onComplete) {
        // Taken out of the core first, so it runs at most once and its captures are freed right
        // after the call.
        auto callback = std::move(c->onComplete);
        c->onComplete = nullptr;
        callback();
      }
    }
    for (size_t i = done; i < end; ++i) {
      TweenCore* c = finished_[i];
      // Set before the listeners run, so one that tries to add another listener to this tween gets
      // false.
      c->announced = true;
      auto listeners = std::move(c->listeners);
      c->listeners.clear();
      bool completed = c->state == State::Completed;
      for (auto& listener : listeners) listener(completed);
    }
    done = end;
  }
  if (finished_.empty() && !hasHoles_) return;
  for (TweenCore* c : finished_) Release(*c);
  finished_.clear();
  // Runs after Release, which still needs the cores; this is where they are destroyed, sequences
  // together with their steps.
  std::erase_if(active_, [](const std::unique_ptr<TweenCore>& c) { return !c || !c->Running(); });
  hasHoles_ = false;
}

// Makes every handle to this core stale by raising the generation, then offers the slot for reuse.
// Steps kept their own slots when adopted, so a sequence releases them recursively.
void TweenManager::Release(TweenCore& c) {
  Slot& slot = slots_[c.slot];
  slot.core = nullptr;
  ++slot.generation;
  freeSlots_.push_back(c.slot);
  if (detail::SequenceCore* seq = c.AsSequence())
    seq->ForEachStep([this](TweenCore& step) { Release(step); });
}

int TweenManager::KillTarget(const void* key) {
  // Tweens without a target store null, so a null key would otherwise match all of them.
  if (!key) return 0;
  int stopped = 0;
  for (auto& c : active_) {
    if (c && c->Running() && c->target == key) {
      Stop(*c);
      ++stopped;
    }
  }
  return stopped;
}

int TweenManager::KillAll() {
  int stopped = 0;
  for (auto& c : active_) {
    if (c && c->Running()) {
      Stop(*c);
      ++stopped;
    }
  }
  return stopped;
}

// Asks each linked object once, now. Tweens stopped here are skipped by the next Update, which
// then no longer consults their links.
int TweenManager::KillDead() {
  int stopped = 0;
  for (auto& c : active_) {
    if (c && c->Running() && !c->Alive()) {
      Stop(*c);
      ++stopped;
    }
  }
  return stopped;
}

int TweenManager::ActiveCount() const {
  // Skips entries emptied by Adopt and tweens that have ended but still await the end of a pass.
  return static_cast<int>(
      std::count_if(active_.begin(), active_.end(), [](const auto& c) { return c && c->Running(); }));
}

}  // namespace cc
