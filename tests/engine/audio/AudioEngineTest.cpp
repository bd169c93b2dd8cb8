/*
 * Drives the audio engine by hand over a silent backend and checks two views of each play. The
 * voices show what is sounding at this moment, with gain and pitch that follow later changes of
 * settings, while the sound records keep what was asked for at the start. Channels made by the
 * engine start and stop the voices, and time moves only through Advance, so every duration here is
 * exact game time and no test waits. The last test opens an engine through OpenAudioEngine
 * instead, to check the choice of output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "platform/AudioDevice.h"

namespace cc {
namespace {

// A clip of a tenth of a second at 1000 frames per second.
AudioClipRef TenthClip(const std::string& name) {
  // 100 samples at 1000 per second last 0.1 s; the steps passed to Advance below are chosen around
  // that length.
  return MakeAudioClip(name, std::vector<float>(100, 0.1f), 1000);
}

// The engine takes ownership of the backend, so null_ is a plain observing pointer, good only
// while engine_ lives. It has to be read before the move, which leaves the local pointer null.
class AudioEngineTest : public ::testing::Test {
 protected:
  AudioEngineTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    null_ = backend.get();
    engine_ = std::make_unique<AudioEngine>(std::move(backend));
  }

  // Must not be called once engine_ has been reset, since the voices belong to the backend that
  // goes with it.
  const std::vector<NullAudioBackend::Voice>& Voices() const { return null_->Voices(); }

  NullAudioBackend* null_;
  std::unique_ptr<AudioEngine> engine_;
  AudioClipRef blip_ = TenthClip("carConnectSound");
  AudioClipRef buzz_ = TenthClip("wrongCarSelectionSound");
};

TEST_F(AudioEngineTest, OneShotIsRecordedWithItsScaleAndHeardAtVolumeTimesScale) {
  auto other = engine_->CreateChannel("otherAudioSource");
  other.SetVolume(0.8f);
  other.SetPitch(1.5f);
  // Moves the clock off zero so that the recorded time proves something; 0.5 is exact in binary,
  // which allows the comparison as a double.
  engine_->Advance(0.5f);
  other.PlayOneShot(buzz_, 0.25f);

  ASSERT_EQ(engine_->Sounds().size(), 1u);
  const SoundRecord& r = engine_->Sounds()[0];
  EXPECT_DOUBLE_EQ(r.time, 0.5);
  EXPECT_EQ(r.source, "otherAudioSource");
  EXPECT_EQ(r.clip, "wrongCarSelectionSound");
  EXPECT_FLOAT_EQ(r.pitch, 1.5f);
  EXPECT_FLOAT_EQ(r.volumeScale, 0.25f);

  ASSERT_EQ(Voices().size(), 1u);
  EXPECT_EQ(Voices()[0].clip, buzz_);
  // The voice gets 0.8 * 0.25 = 0.2, while the record above keeps the bare scale of 0.25.
  EXPECT_FLOAT_EQ(Voices()[0].params.gain, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(Voices()[0].params.pitch, 1.5f);
  EXPECT_FALSE(Voices()[0].params.loop);
}

TEST_F(AudioEngineTest, StartedNowHoldsOnlyForTheClipStartedAtTheCurrentTime) {
  auto a = engine_->CreateChannel("a");
  auto b = engine_->CreateChannel("b");
  a.PlayOneShot(buzz_);
  EXPECT_TRUE(engine_->StartedNow("wrongCarSelectionSound"));
  b.PlayOneShot(blip_);  // a later record of another clip does not hide the first
  EXPECT_TRUE(engine_->StartedNow("wrongCarSelectionSound"));
  EXPECT_TRUE(engine_->StartedNow("carConnectSound"));
  // Both 0.1 s clips are still sounding after this step; the answer turns false because the clock
  // has left their start time.
  engine_->Advance(0.01f);
  EXPECT_FALSE(engine_->StartedNow("wrongCarSelectionSound"));
  EXPECT_FALSE(engine_->StartedNow("carConnectSound"));
}

TEST_F(AudioEngineTest, SourceSettingsActAtOnceOnVoicesAlreadyPlaying) {
  auto source = engine_->CreateChannel("sound");
  source.PlayOneShot(blip_, 0.5f);
  source.SetVolume(0.4f);
  source.SetPitch(2.0f);
  ASSERT_EQ(Voices().size(), 1u);
  // The one-shot's scale outlives its start: the new volume is multiplied by it again, 0.4 * 0.5 =
  // 0.2.
  EXPECT_FLOAT_EQ(Voices()[0].params.gain, 0.4f * 0.5f);
  EXPECT_FLOAT_EQ(Voices()[0].params.pitch, 2.0f);
  // The record keeps the pitch the clip was started at.
  EXPECT_FLOAT_EQ(engine_->Sounds()[0].pitch, 1.0f);
}

TEST_F(AudioEngineTest, OverlappingOneShotsOnOneSourceBothPlay) {
  auto connect = engine_->CreateChannel("carConnectAudioSource");
  connect.PlayOneShot(blip_, 0.5f);
  // Half the clip's length, so the first voice is still running when the second starts.
  engine_->Advance(0.05f);
  connect.PlayOneShot(blip_, 0.5f);
  EXPECT_EQ(Voices().size(), 2u);
  EXPECT_EQ(engine_->Sounds().size(), 2u);

  engine_->Advance(0.06f);  // the first has ended (0.11 s), the second is at 0.06 s
  EXPECT_EQ(Voices().size(), 1u);
  // One live voice is enough for the channel to count as playing; the next step takes the second
  // voice to 0.11 s, past its end.
  EXPECT_TRUE(connect.IsPlaying());
  engine_->Advance(0.05f);
  EXPECT_FALSE(connect.IsPlaying());
}

TEST_F(AudioEngineTest, PlayRestartsTheSourcesClipAndLeavesOneShotsRunning) {
  auto engineSource = engine_->CreateChannel("engineAudioSource");
  engineSource.SetClip(blip_);
  engineSource.Play();
  engineSource.PlayOneShot(buzz_, 0.15f);
  engine_->Advance(0.08f);
  // Replaces the voice of the first Play, so two voices remain, not three. The new one joins at
  // the back, which moves the one-shot to index 0.
  engineSource.Play();

  ASSERT_EQ(Voices().size(), 2u);
  EXPECT_EQ(Voices()[0].clip, buzz_);
  EXPECT_EQ(Voices()[1].clip, blip_);
  EXPECT_DOUBLE_EQ(Voices()[1].position, 0.0);
  // Restarted at 0.08 s, the clip is still sounding at 0.16 s, past where the first start would end.
  engine_->Advance(0.08f);
  EXPECT_TRUE(engineSource.IsPlaying());
  ASSERT_EQ(Voices().size(), 1u);
  EXPECT_EQ(Voices()[0].clip, blip_);

  // The restart is recorded as a start of its own: Play, one-shot, Play.
  ASSERT_EQ(engine_->Sounds().size(), 3u);
  EXPECT_EQ(engine_->Sounds()[2].clip, "carConnectSound");
  EXPECT_FLOAT_EQ(engine_->Sounds()[2].volumeScale, 1.0f);
  // 0.08 has no exact float form, so the time is compared with a tolerance.
  EXPECT_NEAR(engine_->Sounds()[2].time, 0.08, 1e-6);
}

TEST_F(AudioEngineTest, StopEndsEveryVoiceOfTheSourceOnly) {
  auto a = engine_->CreateChannel("sound");
  auto b = engine_->CreateChannel("extraSoundAudioSource");
  a.SetClip(blip_);
  a.Play();
  a.PlayOneShot(buzz_, 1);
  b.PlayOneShot(buzz_, 1);
  a.Stop();
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  // Both voices of a are gone, the clip's and the one-shot's; the one left belongs to b.
  ASSERT_EQ(Voices().size(), 1u);
}

TEST_F(AudioEngineTest, LoopingClipKeepsPlayingUntilLoopIsTurnedOff) {
  auto hum = engine_->CreateChannel("engineAudioSource");
  hum.SetClip(blip_);
  hum.SetLoop(true);
  hum.Play();
  // 25 steps of 0.04 s make 1 s, ten times the clip's length. The step does not divide 0.1 s, so
  // some wraps fall in the middle of a step.
  for (int i = 0; i < 25; ++i) engine_->Advance(0.04f);
  EXPECT_TRUE(hum.IsPlaying());
  ASSERT_EQ(Voices().size(), 1u);
  // The position wraps at the clip's end instead of growing with the time played.
  EXPECT_LT(Voices()[0].position, blip_->Length());
  EXPECT_TRUE(Voices()[0].params.loop);

  hum.SetLoop(false);  // the current pass plays out, then the clip ends
  // A full clip length finishes the current pass wherever in it the voice stands.
  engine_->Advance(0.1f);
  EXPECT_FALSE(hum.IsPlaying());
}

TEST_F(AudioEngineTest, NonLoopingClipEndsOnceItsLengthHasPlayedAtTheSourcePitch) {
  struct Case {
    float pitch;
    float lasts;  // seconds of game time
  };
  // Pitch divides the duration: 0.1 s lasts 0.05 s at pitch 2 and 0.2 s at pitch 0.5.
  for (Case c : {Case{1.0f, 0.1f}, Case{2.0f, 0.05f}, Case{0.5f, 0.2f}}) {
    SCOPED_TRACE(c.pitch);
    auto source = engine_->CreateChannel("sound");
    source.SetPitch(c.pitch);
    source.PlayOneShot(blip_, 1);
    // The two steps bracket the end at 90% and 110% of the expected time: for pitch 2, still
    // playing at 0.045 s and over at 0.055 s.
    engine_->Advance(c.lasts * 0.9f);
    EXPECT_TRUE(source.IsPlaying());
    engine_->Advance(c.lasts * 0.2f);
    EXPECT_FALSE(source.IsPlaying());
  }
}

TEST_F(AudioEngineTest, MasterMuteAndVolumeSilenceEverySourceWhilePlaysAreStillRecorded) {
  auto a = engine_->CreateChannel("sound");
  auto b = engine_->CreateChannel("carConnectAudioSource");
  b.SetVolume(0.5f);
  a.PlayOneShot(blip_, 1);
  engine_->SetMasterMute(true);
  // Started while muted, this still gets a voice and a record, so it can be heard as soon as the
  // mute is lifted.
  b.PlayOneShot(blip_, 0.5f);

  ASSERT_EQ(Voices().size(), 2u);
  EXPECT_EQ(Voices()[0].params.gain, 0.0f);
  EXPECT_EQ(Voices()[1].params.gain, 0.0f);
  EXPECT_TRUE(b.IsPlaying());
  ASSERT_EQ(engine_->Sounds().size(), 2u);
  EXPECT_EQ(engine_->Sounds()[1].source, "carConnectAudioSource");

  engine_->SetMasterMute(false);
  engine_->SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(Voices()[0].params.gain, 0.5f);
  // Channel volume, one-shot scale and master volume multiply: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(Voices()[1].params.gain, 0.5f * 0.5f * 0.5f);

  // A channel's own mute silences its voices and leaves the other channel's gain alone.
  b.SetMute(true);
  EXPECT_EQ(Voices()[1].params.gain, 0.0f);
  EXPECT_FLOAT_EQ(Voices()[0].params.gain, 0.5f);
}

TEST_F(AudioEngineTest, SoundsSerialiseWithTheFieldsAndNumbersAsPlayed) {
  auto other = engine_->CreateChannel("otherAudioSource");
  auto impact = MakeAudioClip("carMetalImpactSounds[2]", std::vector<float>(10, 0.0f), 1000);
  engine_->Advance(0.25f);
  other.SetPitch(1.0f + 3.0f / 9.0f);
  other.PlayOneShot(impact, 0.15f);
  // Keys come out in alphabetical order, and floats with the few digits that identify them as
  // floats. Widened to double first, 0.15 would print as 0.15000000596046448 and break the
  // comparison.
  EXPECT_EQ(engine_->SoundsJson().dump(),
            R"([{"clip":"carMetalImpactSounds[2]","pitch":1.3333334,"source":"otherAudioSource",)"
            R"("time":0.25,"volume":0.15,"volumeScale":0.15}])");
  engine_->ClearSounds();
  EXPECT_TRUE(engine_->Sounds().empty());
}

TEST_F(AudioEngineTest, NothingToPlayPlaysAndRecordsNothing) {
  // The log is shared by all tests: it is emptied here so that the message found below is this
  // test's own, and restored at the end.
  Log::SetQuiet(true);
  Log::Clear();
  auto source = engine_->CreateChannel("sound");
  source.Play();  // no clip set
  source.PlayOneShot(nullptr, 1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(engine_->Sounds().empty());
  EXPECT_TRUE(Log::Contains("sound: one-shot without a clip"));
  Log::Clear();
  Log::SetQuiet(false);
}

TEST_F(AudioEngineTest, CopiedChannelHasTheSettingsButNotTheVoices) {
  auto original = engine_->CreateChannel("engineAudioSource");
  original.SetClip(blip_);
  original.SetVolume(0.3f);
  original.SetLoop(true);
  original.Play();

  // Settings are copied by value, so changing the copy later leaves the original's volume and its
  // running voice as they were.
  AudioChannel copy = original;
  EXPECT_EQ(copy.Name(), "engineAudioSource");
  EXPECT_EQ(copy.Clip(), blip_);
  EXPECT_FLOAT_EQ(copy.Volume(), 0.3f);
  EXPECT_TRUE(copy.Loop());
  EXPECT_FALSE(copy.IsPlaying());

  copy.SetVolume(0.0f);
  EXPECT_FLOAT_EQ(original.Volume(), 0.3f);
  EXPECT_FLOAT_EQ(Voices()[0].params.gain, 0.3f);
}

TEST_F(AudioEngineTest, DestroyingAChannelStopsItsVoicesAndAChannelOutlivingItsEngineIsInert) {
  {
    auto temporary = engine_->CreateChannel("otherAudioSource");
    temporary.PlayOneShot(blip_, 1);
    EXPECT_EQ(Voices().size(), 1u);
  }
  EXPECT_TRUE(Voices().empty());

  auto survivor = engine_->CreateChannel("sound");
  survivor.SetClip(blip_);
  survivor.Play();
  // The channel outlives its engine here, so each later call on it has to notice that and do
  // nothing. The backend is gone as well, which is why only the channel is asked from now on.
  engine_.reset();
  EXPECT_FALSE(survivor.IsValid());
  survivor.Play();
  survivor.SetVolume(1);
  EXPECT_FALSE(survivor.IsPlaying());
}

TEST(AudioEngineOpen, SilentOutputWhenAskedOrWhenNoDeviceOpens) {
  Log::SetQuiet(true);
  Log::Clear();
  auto headless = OpenAudioEngine(AudioOutput::None);
  EXPECT_EQ(headless.Backend().Name(), "null");
  EXPECT_TRUE(Log::Lines().empty());

  // What the sound library prints while it looks for a device becomes "audio: " log lines, not terminal
  // output.
  testing::internal::CaptureStderr();
  auto device = OpenAudioEngine(AudioOutput::Device);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (const std::string& line : Log::Lines()) EXPECT_EQ(line.rfind("audio: ", 0), 0u) << line;
  // Whether a device opens depends on the machine, so the closing log line is required only when
  // the engine fell back to silence.
  if (device.Backend().Name() == "null") {
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().back(), "audio: no output device, sound is off");
  }
  Log::Clear();
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace cc
