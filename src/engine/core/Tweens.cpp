/*
 * Builds tweens on one shared TweenManager. The object shorthands capture the raw GameObject
 * pointer in a getter and a setter, hand both to the manager with the end value and duration, then
 * set the object as target and link. SetManager must run before the first tween is made, while the
 * kill functions also work without a manager. Await turns a tween's finish callback into a task
 * that a coroutine can wait on.
 */
#include "core/Tweens.h"

#include <cassert>

namespace cc::Tweens {

namespace {
TweenManager* gManager = nullptr;
}

TweenManager& Manager() {
  assert(gManager && "no tween manager");
  return *gManager;
}
void SetManager(TweenManager* manager) { gManager = manager; }

Tween Move(GameObject* o, Vector3 target, float duration) {
  return Manager()
      .To<Vector3>([o] { return o->position(); }, [o](Vector3 v) { o->SetPosition(v); }, target, duration)
      .SetTarget(o)
      .SetLink(o);
}

Tween MoveLocal(GameObject* o, Vector3 target, float duration) {
  return Manager()
      .To<Vector3>([o] { return o->localPosition(); }, [o](Vector3 v) { o->SetLocalPosition(v); }, target,
                   duration)
      .SetTarget(o)
      .SetLink(o);
}

Tween MoveAxis(GameObject* o, int axis, float target, float duration) {
  return Manager()
      .ToAxis([o] { return o->position(); }, [o](Vector3 v) { o->SetPosition(v); }, axis, target, duration)
      .SetTarget(o)
      .SetLink(o);
}

Tween MoveLocalAxis(GameObject* o, int axis, float target, float duration) {
  return Manager()
      .ToAxis([o] { return o->localPosition(); }, [o](Vector3 v) { o->SetLocalPosition(v); }, axis, target,
              duration)
      .SetTarget(o)
      .SetLink(o);
}

Tween Scale(GameObject* o, Vector3 target, float duration) {
  return Manager()
      .To<Vector3>([o] { return o->localScale(); }, [o](Vector3 v) { o->SetLocalScale(v); }, target, duration)
      .SetTarget(o)
      .SetLink(o);
}

Tween RotateLocal(GameObject* o, Vector3 eulerTarget, float duration) {
  return Manager()
      .To<Vector3>([o] { return o->localEulerAngles(); }, [o](Vector3 e) { o->SetLocalEulerAngles(e); },
                   eulerTarget, duration)
      .SetTarget(o)
      .SetLink(o);
}

Tween Rotate(GameObject* o, Vector3 eulerTarget, float duration) {
  return Manager()
      .To<Vector3>([o] { return o->eulerAngles(); }, [o](Vector3 e) { o->SetEulerAngles(e); }, eulerTarget,
                   duration)
      .SetTarget(o)
      .SetLink(o);
}

Tween PunchScale(GameObject* o, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Manager()
      .Punch([o] { return o->localScale(); }, [o](Vector3 v) { o->SetLocalScale(v); }, punch, duration,
             vibrato, elasticity)
      .SetTarget(o)
      .SetLink(o);
}

// Only a target is set here, no link: target is an untyped key for Kill. The caller must therefore
// kill the tween before anything captured by get or set goes away.
Tween Float(const void* target, Getter<float> get, Setter<float> set, float end, float duration) {
  return Manager().To<float>(std::move(get), std::move(set), end, duration).SetTarget(target);
}

// With no manager there is nothing to stop, so this returns 0 and can be called during shutdown,
// unlike Manager(), which asserts.
int Kill(const void* key) { return gManager ? gManager->KillTarget(key) : 0; }
int KillAll() { return gManager ? gManager->KillAll() : 0; }

Task Await(Tween t) {
  TaskCompletionSource tcs;
  // A false return means that no listener was attached, so the result is set here; otherwise the
  // co_await below would never end. The listener ignores its bool, so completed and stopped tweens
  // both release the waiter.
  if (!t.AddFinishListener([tcs](bool) mutable { tcs.SetResult(); })) tcs.SetResult();
  co_await tcs.task();
}

}  // namespace cc::Tweens
