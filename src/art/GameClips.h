// GameClips: every sound the game plays, synthesised at start-up (the game ships no sound files).
#pragma once

#include "audio/AudioClip.h"

namespace cc {

// Builds every clip of the game (a few milliseconds), named as the game and the sound record ask for them,
// e.g. "carConnectSound" or "carMetalImpactSounds[2]".
AudioClipLibrary SynthesizeGameClips();

}  // namespace cc
