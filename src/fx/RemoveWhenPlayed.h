// RemoveWhenPlayed: removes its object once the particle system on it has finished emitting and its last
// particle has died, so one-shot bursts clean up after themselves.
#pragma once

#include "core/GameObject.h"

namespace cc {

class RemoveWhenPlayed : public Behaviour<RemoveWhenPlayed> {
 public:
  void LateUpdate() override;
};

}  // namespace cc
