// CollectUIParticle: a goal icon that jumps from a leaving car's place on the screen to the goal counter it
// counts for, and reports its landing to whoever sent it. Lives on the icon template, an interface element
// anchored at the centre of a full-canvas parent; the goal manager clones it per flight.
#pragma once

#include <functional>

#include "base/Math.h"
#include "core/GameObject.h"
#include "core/Task.h"
#include "ui/UiCanvas.h"
#include "ui/UiRectTransform.h"

namespace cc {

class CollectUIParticle : public Behaviour<CollectUIParticle> {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;
  // Called as the icon lands, with what MoveParticle was given (the goal manager counts the goal down).
  std::function<void(int carsUsed, int carLevel, bool isForAllCar)> onLanded;
  Ref<GameObject> startExplosionParticle;  // burst template shown where the icon starts

  // Puts the icon over a scene object's place on the screen.
  void SetPosition(GameObject* initPos);
  // Shows the car's colour, flies to targetPos (world space of the interface, i.e. screen pixels) in 0.4 to
  // 0.6 s, reports the landing and removes the icon 0.1 s later. Completes at the landing.
  Task MoveParticle(int carsUsed, int carLevel, bool isForAllCar, Vector3 targetPos);

  void Start() override;
};

}  // namespace cc
