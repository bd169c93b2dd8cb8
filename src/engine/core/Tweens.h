// Tweens: shorthands over the TweenManager for what the game animates (positions, one axis of a position,
// scales, Euler rotations), and awaiting a tween from a task. Material colours: render/MaterialTweens.h.
//
// Every shorthand targets the object it animates (KillTweens(object) stops them) and is linked to it, so a
// tween whose object has been removed ends quietly.
#pragma once

#include <string>

#include "core/GameObject.h"
#include "core/Task.h"
#include "core/Tween.h"

namespace cc::Tweens {

// The manager of the running game (set by the app, or by a test).
TweenManager& Manager();
void SetManager(TweenManager* manager);

Tween Move(GameObject* o, Vector3 target, float duration);                   // world position
Tween MoveLocal(GameObject* o, Vector3 target, float duration);              // local position
Tween MoveAxis(GameObject* o, int axis, float target, float duration);       // one world axis
Tween MoveLocalAxis(GameObject* o, int axis, float target, float duration);  // one local axis
Tween Scale(GameObject* o, Vector3 target, float duration);
inline Tween Scale(GameObject* o, float target, float duration) {
  return Scale(o, {target, target, target}, duration);
}
// Local Euler angles, interpolated per axis literally (360 is a full turn).
Tween RotateLocal(GameObject* o, Vector3 eulerTarget, float duration);
// World Euler angles.
Tween Rotate(GameObject* o, Vector3 eulerTarget, float duration);
Tween PunchScale(GameObject* o, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween Float(const void* target, Getter<float> get, Setter<float> set, float end, float duration);

// Stops every tween targeting key (an object, or a material), without completing them.
int Kill(const void* key);
int KillAll();

// A task that completes at the end of the tween pass in which t completes or is stopped (at once when t
// is already gone).
Task Await(Tween t);

}  // namespace cc::Tweens
