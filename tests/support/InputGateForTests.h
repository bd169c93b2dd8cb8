// Lets a test set the input gate directly, as a scene's own writers do.
#pragma once

#include "board/InputGate.h"

namespace cc {

struct InputGateForTests {
  static void Set(bool open) {
    if (open)
      InputGate::Current().Open();
    else
      InputGate::Current().Close();
  }
};

}  // namespace cc
