// The device output through OpenAL: OpenAL Soft on desktop, Emscripten's Web Audio port on the web.
//
// Each clip is uploaded once as a 16-bit mono buffer, the first time it plays. Voices are OpenAL
// sources taken from a pool; a source goes back to the pool when its voice is stopped or found
// finished. Sources are non-spatial (listener-relative at the origin): the game's sounds are 2D.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <unordered_map>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "audio/AudioBackend.h"
#include "base/Log.h"
#include "platform/AudioDevice.h"
#include "platform/DeferredAudioBackend.h"
#include "platform/Process.h"

namespace cc {
namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
// The page is being hidden and its frames stop: the Web Audio graph fades itself out on the audio clock, and
// the context is suspended once the fade is over (or at once if the page is already gone by then).
EM_JS(void, carchain_audio_fade_out, (double seconds), {
  var ctx = AL.currentCtx;
  if (!ctx) return;
  var now = ctx.audioCtx.currentTime;
  ctx.gain.gain.cancelScheduledValues(now);
  ctx.gain.gain.setValueAtTime(ctx.gain.gain.value, now);
  ctx.gain.gain.linearRampToValueAtTime(0, now + seconds);
  var token = {};
  AL.carchainFade = token;
  setTimeout(function() { if (AL.carchainFade === token) ctx.audioCtx.suspend(); }, seconds * 1000 + 10);
});
EM_JS(void, carchain_audio_resume, (), {
  var ctx = AL.currentCtx;
  AL.carchainFade = null;
  if (!ctx) return;
  ctx.audioCtx.resume();
  var now = ctx.audioCtx.currentTime;
  ctx.gain.gain.cancelScheduledValues(now);
  ctx.gain.gain.setValueAtTime(1, now);
});
// clang-format on
#endif

// Far more than the game ever sounds at once; OpenAL Soft's default limit is 256.
constexpr size_t kMaxSources = 64;

class OpenALBackend final : public AudioBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  ~OpenALBackend() override {
    for (auto& [id, source] : voices_) alSourceStop(source);
    for (ALuint source : sources_) alDeleteSources(1, &source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string_view Name() const override { return "openal"; }

  AudioVoiceId Start(const AudioClipRef& clip, const AudioVoiceParams& params) override {
    if (!clip || clip->samples().empty()) return 0;
    ALuint buffer = BufferFor(clip);
    ALuint source = 0;
    if (!buffer || !AcquireSource(source)) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, params);
    alSourcePlay(source);
    AudioVoiceId id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    voices_.emplace(id, source);
    return id;
  }

  void Update(AudioVoiceId voice, const AudioVoiceParams& params) override {
    auto it = voices_.find(voice);
    if (it != voices_.end()) Apply(it->second, params);
  }

  void Stop(AudioVoiceId voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Release(it->second);
    voices_.erase(it);
  }

  bool IsPlaying(AudioVoiceId voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(it->second);
  }

  void Suspend() override {
#ifdef __EMSCRIPTEN__
    carchain_audio_fade_out(kSuspendFade);
#else
    // The fade is a few steps of the listener's gain (each heard within the mixer's period); then the device
    // stops mixing, where the extension is there, so the sound card is let go.
    constexpr int kSteps = 8;
    for (int i = kSteps - 1; i >= 0; --i) {
      alListenerf(AL_GAIN, static_cast<float>(i) / kSteps);
      std::this_thread::sleep_for(std::chrono::duration<float>(kSuspendFade / kSteps));
    }
    if (auto pause = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDevicePauseSOFT")))
      pause(device_);
#endif
  }

  void Resume() override {
#ifdef __EMSCRIPTEN__
    carchain_audio_resume();
#else
    if (auto resume =
            reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDeviceResumeSOFT")))
      resume(device_);
    alListenerf(AL_GAIN, 1);
#endif
  }

  void Advance(float) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (Sounding(it->second)) {
        ++it;
      } else {
        Release(it->second);
        it = voices_.erase(it);
      }
    }
  }

 private:
  struct Buffer {
    ALuint id = 0;
    // Held so a clip's id is never reused while its buffer exists.
    AudioClipRef clip;
  };

  static bool Sounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_INITIAL;
  }

  static void Apply(ALuint source, const AudioVoiceParams& p) {
    alSourcef(source, AL_GAIN, std::max(p.gain, 0.0f));
    alSourcef(source, AL_PITCH, p.pitch);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  }

  ALuint BufferFor(const AudioClipRef& clip) {
    auto it = buffers_.find(clip->id);
    if (it != buffers_.end()) return it->second.id;
    std::vector<int16_t> pcm(clip->samples().size());
    std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(), [](float x) {
      return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      Log::Write("audio: could not load clip \"" + clip->name + "\" into the device, it stays silent");
      if (id) alDeleteBuffers(1, &id);
      id = 0;
    }
    buffers_.emplace(clip->id, Buffer{id, clip});
    return id;
  }

  bool AcquireSource(ALuint& source) {
    if (free_.empty()) Advance(0);
    if (!free_.empty()) {
      source = free_.back();
      free_.pop_back();
      return true;
    }
    if (sources_.size() >= kMaxSources) return false;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    sources_.push_back(source);
    return true;
  }

  void Release(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    free_.push_back(source);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<uint64_t, Buffer> buffers_;
  std::unordered_map<AudioVoiceId, ALuint> voices_;
  std::vector<ALuint> sources_;  // every source made
  std::vector<ALuint> free_;     // those not playing a voice
  AudioVoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenALBackend() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(device, context);
}

namespace {

std::unique_ptr<AudioBackend> OpenDeviceOrSilence() {
  // The sound library and the system's sound layer print their search for a device; it is log material.
  std::unique_ptr<AudioBackend> device;
  LogStderrOf([&] { device = OpenOpenALBackend(); }, "audio: ");
  if (device) return device;
  Log::Write("audio: no output device, sound is off");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

AudioEngine OpenAudioEngine(AudioOutput output) {
  if (output != AudioOutput::Device) return AudioEngine(std::make_unique<NullAudioBackend>());
#ifdef __EMSCRIPTEN__
  // The page's first frame goes before the Web Audio context and the first clips' synthesis.
  return AudioEngine(std::make_unique<DeferredAudioBackend>(OpenDeviceOrSilence, 1));
#else
  return AudioEngine(OpenDeviceOrSilence());
#endif
}

}  // namespace cc
