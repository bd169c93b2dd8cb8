/*
 * Advances the local z angle by speed times frame time, so the rate does not depend on the frame
 * rate.
 */
#include "fx/Spin.h"

#include "core/World.h"

namespace cc {

void Spin::Update() {
  GameObject* o = gameObject();
  Vector3 e = o->localEulerAngles();
  o->SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * Time().deltaTime});
}

}  // namespace cc
