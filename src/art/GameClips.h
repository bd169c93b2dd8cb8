// GameClips: every sound the game plays, synthesised from recipes (the game ships no sound files).
#pragma once

#include "audio/AudioClip.h"

namespace cc {

// Every clip of the game, named as the game and the sound record ask for them, e.g. "carConnectSound" or
// "carMetalImpactSounds[2]". Each runs its recipe when it first plays (all of them together: about 12 ms).
AudioClipLibrary SynthesizeGameClips();

}  // namespace cc
