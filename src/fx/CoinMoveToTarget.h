// CoinMoveToTarget: a paid-out coin. It pops upwards in a random direction, tumbles under physics for half
// a second to a second, then drops its body and homes in on its target, creeping first and speeding up,
// and pays 20 coins when it gets there.
#pragma once

#include "core/GameObject.h"
#include "core/Routine.h"
#include "physics/Physics.h"

namespace cc {

class CoinMoveToTarget : public Behaviour<CoinMoveToTarget> {
 public:
  static constexpr int kCoinValue = 20;
  static constexpr float kArriveDistance = 0.5f;

  Ref<GameObject> targetTransform;
  float timer = 0.01f;  // the homing fraction; grows by the frame time every frame of the flight
  Ref<Rigidbody> rb;
  float delayTimeToMove = 1;  // replaced by a random 0.5 to 1 s on the first frame

  void Start() override;

 private:
  Routine MoveToTarget();
};

}  // namespace cc
