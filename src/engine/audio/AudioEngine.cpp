/*
 * Holds every source's settings and voice ids in a map inside the engine state, which channels
 * reach through a weak pointer and an id. Changing a volume, pitch, loop, mute or bus updates the
 * stored value, then pushes newly computed parameters to the voices already sounding. Play and
 * PlayOneShot start a backend voice and enter the play in the sound record. Ids of voices that
 * have ended are forgotten by Prune, which runs on Advance, on IsPlaying and before each one-shot.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/Log.h"
#include "base/Math.h"
#include "base/RecentWindow.h"

namespace cc {

namespace {

// Floats written the way they read: 0.15f becomes 0.15, not 0.15000000596046448. (Floating-point
// to_chars is missing from the web build's library, so this searches the shortest %g that reads back.)
double ShortestDouble(float v) {
  char buf[32];
  // Nine significant digits bring any finite float back exactly, so for those the loop ends on a
  // match; a NaN equals nothing and just uses up the digits.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return std::strtod(buf, nullptr);
}

}  // namespace

namespace detail {

struct ChannelState {
  std::string name;
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  AudioBus bus = AudioBus::Effects;
  // The voice Play started, 0 for none. It can name a voice that has already ended until the next
  // Prune.
  AudioVoiceId mainVoice = 0;
  struct OneShot {
    AudioVoiceId voice;
    // Kept for as long as the voice is, because Refresh has to work out the gain again with it.
    float scale;
  };
  std::vector<OneShot> oneShots;
};

struct AudioEngineState {
  std::unique_ptr<AudioBackend> backend;
  std::unordered_map<uint32_t, ChannelState> channels;
  // Starts at 1 so that id 0, which an empty or moved-from channel holds, finds nothing.
  uint32_t nextChannel = 1;
  float masterVolume = 1;
  bool masterMute = false;
  // Indexed by the value of AudioBus: effects at 0, music at 1.
  float busVolume[2] = {1, 1};
  bool suspended = false;
  double time = 0;
  RecentWindow<SoundRecord> sounds{AudioEngine::kRecentSounds};
  std::map<std::string, uint64_t> playsByClip;

  uint32_t Add(ChannelState c) {
    uint32_t id = nextChannel++;
    channels.emplace(id, std::move(c));
    return id;
  }

  ChannelState* Find(uint32_t id) {
    auto it = channels.find(id);
    return it == channels.end() ? nullptr : &it->second;
  }

  // Master 0.5, bus 0.8, source 0.5 and scale 1 give 0.2. A negative scale counts as 0, while one
  // above 1 is not capped.
  float Gain(const ChannelState& c, float scale) const {
    if (masterMute || c.mute) return 0;
    return masterVolume * busVolume[static_cast<int>(c.bus)] * c.volume * std::max(scale, 0.0f);
  }

  // The pitch is limited here and not where it is stored: a source set to 6 plays at 4 but still
  // reports 6.
  AudioVoiceParams Params(const ChannelState& c, float scale, bool loop) const {
    return {Gain(c, scale), std::clamp(c.pitch, 0.01f, 4.0f), loop};
  }

  // Pushes the source's current settings to every one of its voices.
  void Refresh(const ChannelState& c) {
    if (c.mainVoice) backend->Update(c.mainVoice, Params(c, 1, c.loop));
    // One-shots are sent loop false whatever the source's setting, so turning loop on cannot make
    // them repeat.
    for (const auto& s : c.oneShots) backend->Update(s.voice, Params(c, s.scale, false));
  }

  void Prune(ChannelState& c) {
    if (c.mainVoice && !backend->IsPlaying(c.mainVoice)) c.mainVoice = 0;
    std::erase_if(c.oneShots,
                  [this](const ChannelState::OneShot& s) { return !backend->IsPlaying(s.voice); });
  }

  void StopAll(ChannelState& c) {
    if (c.mainVoice) backend->Stop(c.mainVoice);
    for (const auto& s : c.oneShots) backend->Stop(s.voice);
    c.mainVoice = 0;
    c.oneShots.clear();
  }

  void RefreshAll() {
    for (auto& [id, c] : channels) Refresh(c);
  }

  // The gain is taken at the moment of the play; later volume changes leave the entry as it was.
  void Record(const ChannelState& c, const AudioClip& clip, float scale) {
    sounds.Add({time, c.name, clip.name, c.pitch, scale, Gain(c, scale)});
    ++playsByClip[clip.name];
  }
};

}  // namespace detail

using detail::ChannelState;

void to_json(nlohmann::json& j, const SoundRecord& r) {
  j = nlohmann::json{{"time", r.time},
                     {"source", r.source},
                     {"clip", r.clip},
                     {"pitch", ShortestDouble(r.pitch)},
                     {"volumeScale", ShortestDouble(r.volumeScale)},
                     {"volume", ShortestDouble(r.volume)}};
}

// ---- AudioChannel ----

namespace {

// A channel's engine and state while both exist.
struct Locked {
  // Owning the state here keeps it, and the channel pointer into it, alive for the length of the
  // call.
  std::shared_ptr<detail::AudioEngineState> engine;
  ChannelState* channel = nullptr;
  explicit operator bool() const { return channel != nullptr; }
  ChannelState* operator->() const { return channel; }
};

Locked Lock(const std::weak_ptr<detail::AudioEngineState>& weak, uint32_t id) {
  Locked l{weak.lock()};
  if (l.engine) l.channel = l.engine->Find(id);
  return l;
}

// Changes one setting of a live channel and lets its playing voices hear it.
template <class F>
void Change(const std::weak_ptr<detail::AudioEngineState>& weak, uint32_t id, F change) {
  if (auto l = Lock(weak, id)) {
    change(*l.channel);
    l.engine->Refresh(*l.channel);
  }
}

}  // namespace

// Only the handle moves. The source stays in the engine's map under the same id, so its voices
// play on.
AudioChannel::AudioChannel(AudioChannel&& other) noexcept
    : engine_(std::move(other.engine_)), id_(std::exchange(other.id_, 0)) {}

AudioChannel& AudioChannel::operator=(AudioChannel&& other) noexcept {
  if (this != &other) {
    Release();
    engine_ = std::move(other.engine_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

AudioChannel::AudioChannel(const AudioChannel& other) { CopyFrom(other); }

AudioChannel& AudioChannel::operator=(const AudioChannel& other) {
  if (this != &other) {
    Release();
    CopyFrom(other);
  }
  return *this;
}

// Expects this channel to be empty already, as the assignment ensures with Release. If the other
// channel has no engine, this one stays empty.
void AudioChannel::CopyFrom(const AudioChannel& other) {
  auto l = Lock(other.engine_, other.id_);
  if (!l) return;
  ChannelState c = *l.channel;
  // The voices belong to the original; with their ids kept, stopping the copy would silence the
  // original.
  c.mainVoice = 0;
  c.oneShots.clear();
  id_ = l.engine->Add(std::move(c));
  engine_ = l.engine;
}

AudioChannel::~AudioChannel() { Release(); }

void AudioChannel::Release() {
  if (auto l = Lock(engine_, id_)) {
    // Voices are stopped before the entry goes, since the entry holds the only ids to stop them
    // by. A second Release finds nothing and does no harm.
    l.engine->StopAll(*l.channel);
    l.engine->channels.erase(id_);
  }
  engine_.reset();
  id_ = 0;
}

bool AudioChannel::IsValid() const { return static_cast<bool>(Lock(engine_, id_)); }

// The reference points into the engine's entry, so it lasts only as long as the source does; a
// detached channel gives a shared empty name.
const std::string& AudioChannel::Name() const {
  static const std::string none;
  auto l = Lock(engine_, id_);
  return l ? l->name : none;
}

// Nothing is sent to the backend: a voice already playing is left alone, and the new clip is heard
// from the next Play.
void AudioChannel::SetClip(AudioClipRef clip) {
  if (auto l = Lock(engine_, id_)) l->clip = std::move(clip);
}

const AudioClipRef& AudioChannel::Clip() const {
  static const AudioClipRef none;
  auto l = Lock(engine_, id_);
  return l ? l->clip : none;
}

void AudioChannel::SetVolume(float volume) {
  Change(engine_, id_, [&](ChannelState& c) { c.volume = Mathf::Clamp01(volume); });
}

float AudioChannel::Volume() const {
  auto l = Lock(engine_, id_);
  return l ? l->volume : 0.0f;
}

void AudioChannel::SetPitch(float pitch) {
  Change(engine_, id_, [&](ChannelState& c) { c.pitch = pitch; });
}

float AudioChannel::Pitch() const {
  auto l = Lock(engine_, id_);
  return l ? l->pitch : 1.0f;
}

void AudioChannel::SetLoop(bool loop) {
  Change(engine_, id_, [&](ChannelState& c) { c.loop = loop; });
}

bool AudioChannel::Loop() const {
  auto l = Lock(engine_, id_);
  return l && l->loop;
}

void AudioChannel::SetMute(bool mute) {
  Change(engine_, id_, [&](ChannelState& c) { c.mute = mute; });
}

bool AudioChannel::Mute() const {
  auto l = Lock(engine_, id_);
  return l && l->mute;
}

void AudioChannel::SetBus(AudioBus bus) {
  Change(engine_, id_, [&](ChannelState& c) { c.bus = bus; });
}

AudioBus AudioChannel::Bus() const {
  auto l = Lock(engine_, id_);
  return l ? l->bus : AudioBus::Effects;
}

void AudioChannel::Play() {
  auto l = Lock(engine_, id_);
  if (!l || !l->clip) return;
  auto& e = *l.engine;
  // The old voice must stop first, because its id is overwritten on the next line and it could not
  // be reached afterwards.
  if (l->mainVoice) e.backend->Stop(l->mainVoice);
  l->mainVoice = e.backend->Start(l->clip, e.Params(*l.channel, 1, l->loop));
  e.Record(*l.channel, *l->clip, 1);
}

void AudioChannel::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  auto l = Lock(engine_, id_);
  if (!l) return;
  if (!clip) {
    Log::Write("audio: " + l->name + ": one-shot without a clip, nothing played");
    return;
  }
  auto& e = *l.engine;
  // Clears out ended one-shots here as well, so many plays between two Advance calls do not pile
  // up dead ids.
  e.Prune(*l.channel);
  // A voice id of 0 is not kept, but the play is still recorded below, so the record does not
  // depend on what the output could start.
  if (AudioVoiceId v = e.backend->Start(clip, e.Params(*l.channel, volumeScale, false)))
    l->oneShots.push_back({v, volumeScale});
  e.Record(*l.channel, *clip, volumeScale);
}

void AudioChannel::Stop() {
  if (auto l = Lock(engine_, id_)) l.engine->StopAll(*l.channel);
}

bool AudioChannel::IsPlaying() const {
  auto l = Lock(engine_, id_);
  if (!l) return false;
  // Asks the backend now instead of relying on the last Advance, as a device voice can end between
  // frames.
  l.engine->Prune(*l.channel);
  return l->mainVoice != 0 || !l->oneShots.empty();
}

// ---- AudioEngine ----

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : engine_(std::make_shared<detail::AudioEngineState>()) {
  assert(backend);
  engine_->backend = std::move(backend);
}

AudioEngine::~AudioEngine() {
  // A moved-from engine has no state left and nothing to stop.
  if (!engine_) return;
  for (auto& [id, c] : engine_->channels) engine_->StopAll(c);
}

AudioChannel AudioEngine::CreateChannel(std::string name) {
  ChannelState c;
  c.name = std::move(name);
  return AudioChannel(engine_, engine_->Add(std::move(c)));
}

void AudioEngine::SetMasterVolume(float volume) {
  engine_->masterVolume = Mathf::Clamp01(volume);
  // Voices hold a finished gain with the master already multiplied in, so each one has to be sent
  // a new value.
  engine_->RefreshAll();
}

float AudioEngine::MasterVolume() const { return engine_->masterVolume; }

void AudioEngine::SetMasterMute(bool mute) {
  engine_->masterMute = mute;
  engine_->RefreshAll();
}

bool AudioEngine::MasterMute() const { return engine_->masterMute; }

void AudioEngine::SetBusVolume(AudioBus bus, float volume) {
  engine_->busVolume[static_cast<int>(bus)] = Mathf::Clamp01(volume);
  engine_->RefreshAll();
}

float AudioEngine::BusVolume(AudioBus bus) const { return engine_->busVolume[static_cast<int>(bus)]; }

void AudioEngine::Suspend() {
  // The backend expects to be told only of a change, so a repeated call ends here.
  if (engine_->suspended) return;
  engine_->suspended = true;
  engine_->backend->Suspend();
}

void AudioEngine::Resume() {
  if (!engine_->suspended) return;
  engine_->suspended = false;
  engine_->backend->Resume();
}

bool AudioEngine::Suspended() const { return engine_->suspended; }

void AudioEngine::Advance(float dt) {
  if (engine_->suspended) return;
  // Time never runs backwards, which StartedNow relies on. The backend is called even when dt is
  // 0.
  if (dt > 0) engine_->time += dt;
  engine_->backend->Advance(dt);
  // Pruning follows the backend's step, so voices that end in this step are forgotten in it too.
  for (auto& [id, c] : engine_->channels) engine_->Prune(c);
}

double AudioEngine::Time() const { return engine_->time; }

const std::vector<SoundRecord>& AudioEngine::Sounds() const { return engine_->sounds.Items(); }
uint64_t AudioEngine::SoundTotal() const { return engine_->sounds.Total(); }
const std::map<std::string, uint64_t>& AudioEngine::PlaysByClip() const { return engine_->playsByClip; }

bool AudioEngine::StartedNow(const std::string& clipName) const {
  const auto& items = engine_->sounds.Items();
  // Plays of the present moment sit together at the end of the record, so the walk goes back from
  // the newest and stops at the first other time. With entries at 1.5, 2 and 2 and the time at 2,
  // two are looked at. Exact comparison works because each entry copied this same clock.
  for (auto it = items.rbegin(); it != items.rend() && it->time == engine_->time; ++it)
    if (it->clip == clipName) return true;
  return false;
}

nlohmann::json AudioEngine::SoundsJson(size_t last) const {
  return nlohmann::json(engine_->sounds.Last(last));
}

void AudioEngine::ClearSounds() {
  // The recent plays and the counts by clip are cleared together so that both count from the same
  // point.
  engine_->sounds.Clear();
  engine_->playsByClip.clear();
}

AudioBackend& AudioEngine::Backend() { return *engine_->backend; }

}  // namespace cc
