// The audio output of this machine: OpenAL on desktop (OpenAL Soft) and on the web (Emscripten's OpenAL over
// Web Audio), or silence.
#pragma once

#include <memory>

#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"

namespace cc {

// Opens the default output device through OpenAL; null when there is none.
std::unique_ptr<AudioBackend> OpenOpenALBackend();

// Picks the output: OpenAL when asked for and a device opens, else the null backend (logging one line when a
// device was wanted but none was found). On the web the device opens after the first frame
// (DeferredAudioBackend).
AudioEngine OpenAudioEngine(AudioOutput output);

}  // namespace cc
