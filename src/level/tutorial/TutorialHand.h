// TutorialHand: the pointing hand that shows the tutorial's guided chain on the board.
#pragma once

#include <vector>

#include "core/GameObject.h"
#include "render/Renderers.h"

namespace cc {

// Shows the guided chain on the board, over and over: the hand comes down on the chain's first car, drags
// through the others and out over the exit's rim, lifts and fades; the chain's lane pulses under its cars
// and on out of the board meanwhile.
class TutorialHand : public Behaviour<TutorialHand> {
 public:
  std::vector<Ref<GameObject>> path;       // the chain's cells, in the order to drag
  std::vector<Ref<SpriteRenderer>> glows;  // the lane's pieces
  Ref<GameObject> hand;
  Ref<SpriteRenderer> handSprite;
  float handSize = 0;  // world units: the sprite's size at rest
  // Shows the chain by taps instead (chain by tapping): the hand hops from car to car, pressing each, and
  // presses the last one once more.
  bool taps = false;

  static constexpr float kCycle = 2.9f;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  static float Smooth(float x);
  // Where along the path the fingertip is and how far it is pressed in, at time t of a tapping cycle.
  void TapPose(float t, float& along, float& scale, float& alpha) const;
  float startTime_ = 0;
};

}  // namespace cc
