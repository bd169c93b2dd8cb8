/*
 * Sets up the services of one run, moves them on frame by frame and takes them down in a fixed
 * order. The world calls back into the rest through hooks set in the constructor: input sampling,
 * tween updates and the scene unload. Step runs the world first, then reads what the frame left
 * behind to choose the draw rate and advance the audio. Pause reasons are bits of one mask, and
 * Step does nothing until the mask is empty.
 */
#include "runtime/Runtime.h"

#include "audio/AudioBackend.h"
#include "audio/AudioSource.h"
#include "base/Haptics.h"
#include "base/Input.h"
#include "base/Random.h"
#include "core/Tween.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "physics/Physics.h"
#include "store/SettingsStore.h"
#include "ui/UiEventSystem.h"

namespace cc {

namespace {
// Set by the latest constructor; the destructor clears it only if it still points at itself, so a
// newer runtime keeps its place.
Runtime* gCurrent = nullptr;
}  // namespace

Runtime* Runtime::Current() { return gCurrent; }

Runtime::Runtime(const RuntimeOptions& options) {
  gCurrent = this;
  Random::InitState(options.seed);
  Input::Reset();
  Screen::SetSize(options.width, options.height);

  world_ = std::make_unique<World>();
  world_->sampleInput = [] { Input::Sample(); };
  UiEventSystem::Reset();
  UiEventSystem::Install(*world_);
  Haptics::Reset();
  physics_ = std::make_unique<PhysicsSystem>(*world_);
  audio_ = std::make_unique<AudioEngine>(
      options.openAudio ? options.openAudio() : AudioEngine(std::make_unique<NullAudioBackend>()));
  AudioSource::engine = audio_.get();
  AudioSource::library = options.clips;
  tweens_ = std::make_unique<TweenManager>();
  Tweens::SetManager(tweens_.get());
  world_->updateTweens = [this](float dt) { tweens_->Update(dt); };
  // A scene unload frees the old scene's records: no tween may look at them afterwards.
  world_->sceneUnloadHooks.push_back([this] { tweens_->KillAll(); });
}

Runtime::~Runtime() {
  // The objects go first: their last callbacks may still reach the tweens, the audio and the physics.
  world_.reset();
  physics_.reset();
  // The global goes before the manager it points to, so nothing can reach a freed one; the audio
  // engine's pointer below follows the same order.
  Tweens::SetManager(nullptr);
  tweens_.reset();
  AudioSource::engine = nullptr;
  AudioSource::library = nullptr;
  audio_.reset();
  UiEventSystem::Reset();
  Input::Reset();
  if (gCurrent == this) gCurrent = nullptr;
}

void Runtime::Step(float frameSeconds) {
  if (paused()) return;
  world_->Step(frameSeconds);
  const uint64_t sounds = audio_->SoundTotal();
  // The world's request stands first in the chain, so short-circuiting never skips taking it.
  fullRate_ = world_->TakeFullRateRequest() || tweens_->ActiveCount() > 0 || Input::GetMouseButton() ||
              Input::GetMouseButtonDown() || Input::GetMouseButtonUp() || sounds != soundsSeen_;
  soundsSeen_ = sounds;
  audio_->Advance(world_->time().deltaTime);
}

void Runtime::HoldPlay(bool hold) {
  playHeld_ = hold;
  if (world_) world_->SetTimeScale(hold ? 0.0f : 1.0f);  // none while the world itself is being removed
}

void Runtime::Pause(PauseReason reason) {
  const bool wasPaused = paused();
  pauseReasons_ |= static_cast<unsigned>(reason);
  if (wasPaused) return;
  Input::Cancel();
  audio_->Suspend();
  SettingsStore::Current().Flush();
}

void Runtime::Resume(PauseReason reason) {
  // Taking back a reason that does not hold changes nothing, so the resume count stays put. With
  // Hidden and Command both set (1 + 4 = 5), resuming Hidden leaves 4 and the game stays paused.
  if (!pausedBy(reason)) return;
  pauseReasons_ &= ~static_cast<unsigned>(reason);
  if (paused()) return;
  audio_->Resume();
  ++resumeCount_;
}

}  // namespace cc
