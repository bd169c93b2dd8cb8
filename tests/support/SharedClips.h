// The game's synthesised clips, made once for the whole test run (synthesis takes a while).
#pragma once

#include "art/GameClips.h"
#include "audio/AudioClip.h"

namespace cc::test {

inline const AudioClipLibrary& SharedClips() {
  static const AudioClipLibrary clips = SynthesizeGameClips();
  return clips;
}

}  // namespace cc::test
