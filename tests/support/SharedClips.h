// The game's synthesised clips, made once for the whole test run (synthesis takes a while).
#pragma once

#include "audio/AudioClip.h"

namespace cc::test {

inline const AudioClipLibrary& SharedClips() {
  static const AudioClipLibrary clips = AudioClipLibrary::Synthesize();
  return clips;
}

}  // namespace cc::test
