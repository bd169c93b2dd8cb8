// CoinMoveToTarget: a paid-out coin. It pops upwards in a random direction, tumbles under physics for half
// a second to a second, then drops its body and homes in on its target, creeping first and speeding up,
// and pays 20 coins when it gets there. A coin on the interface has no rigid body: it pops and tumbles on a
// body of its own, in canvas units under its own gravity, and lands with the interface burst.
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

  // The interface coin's body: its pop speed (times the random direction plus up), its gravity and its spin.
  static constexpr float kUiPopSpeed = 700;  // canvas units per second
  static constexpr float kUiGravity = 2200;  // canvas units per second squared
  static constexpr float kUiSpin = 300;      // degrees per second about each axis, times the direction

  void Start() override;
  void Update() override;

  // True while an interface coin tumbles on its own body.
  bool tumbling() const { return tumbling_; }

 private:
  Routine MoveToTarget();
  bool tumbling_ = false;
  Vector3 velocity_, spin_;
};

}  // namespace cc
