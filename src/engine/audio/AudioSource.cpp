/*
 * Plays clips through one engine channel that is created the first time a sound is needed. Play
 * and PlayOneShot go through EnsureChannel, while the setters, Stop and isPlaying only touch a
 * channel that already exists. Volume and pitch are kept here too, so values set earlier reach the
 * channel once it is created.
 */
#include "audio/AudioSource.h"

#include "base/Log.h"

namespace cc {

AudioEngine* AudioSource::engine = nullptr;
const AudioClipLibrary* AudioSource::library = nullptr;

AudioClipRef AudioSource::Clip(const std::string& name) {
  if (!library) return nullptr;
  AudioClipRef c = library->Find(name);
  if (!c) Log::Write("audio: no clip named " + name);
  return c;
}

std::vector<AudioClipRef> AudioSource::ClipList(const std::string& listName) {
  if (!library) return {};
  return library->FindList(listName);
}

// channel_ is left out, so the copy starts without one and creates its own on its first sound.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour<AudioSource>(o),
      sourceName(o.sourceName),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      bus(o.bus),
      volume_(o.volume_),
      pitch_(o.pitch_) {}

bool AudioSource::EnsureChannel() {
  if (channel_.IsValid()) return true;
  if (!engine) return false;
  channel_ = engine->CreateChannel(sourceName);
  channel_.SetVolume(volume_);
  channel_.SetPitch(pitch_);
  channel_.SetLoop(loop);
  channel_.SetBus(bus);
  if (clip) channel_.SetClip(clip);
  return true;
}

void AudioSource::SetVolume(float v) {
  volume_ = v;
  if (channel_.IsValid()) channel_.SetVolume(v);
}

void AudioSource::SetPitch(float p) {
  pitch_ = p;
  if (channel_.IsValid()) channel_.SetPitch(p);
}

void AudioSource::Play() {
  if (!EnsureChannel() || !clip) return;
  // loop and clip are public fields that can change after the channel was made, so each Play hands
  // them over again.
  channel_.SetLoop(loop);
  channel_.SetClip(clip);
  channel_.Play();
}

void AudioSource::Stop() {
  if (channel_.IsValid()) channel_.Stop();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !EnsureChannel()) return;
  channel_.PlayOneShot(oneShot, volumeScale);
}

bool AudioSource::isPlaying() const { return channel_.IsValid() && channel_.IsPlaying(); }

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { channel_.Release(); }

}  // namespace cc
