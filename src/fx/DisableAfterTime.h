// DisableAfterTime: hides its own object a fixed time after the component's first frame (once per life:
// an object hidden earlier and shown again stays shown).
#pragma once

#include "core/GameObject.h"
#include "core/Routine.h"

namespace cc {

class DisableAfterTime : public Behaviour<DisableAfterTime> {
 public:
  float disableTime = 5;

  void Start() override;
  Routine DisableAfterDelay();
};

}  // namespace cc
