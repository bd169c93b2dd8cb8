#include <gtest/gtest.h>

#include "platform/DeferredAudioBackend.h"

namespace cc {
namespace {

// A clip whose samples are made on first use, as the game's are, so a test can see whether it was
// synthesised.
AudioClipRef LazyClip(const std::string& name, float seconds) {
  return MakeAudioClip(name, [seconds] {
    return AudioSound{std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1000};
  });
}

class DeferredAudioBackendTest : public ::testing::Test {
 protected:
  DeferredAudioBackendTest()
      : backend_(
            [this] {
              ++opened_;
              auto device = std::make_unique<NullAudioBackend>();
              device_ = device.get();
              return device;
            },
            2) {}

  std::vector<std::string> DeviceClips() const {
    std::vector<std::string> names;
    for (const auto& v : device_->Voices()) names.push_back(v.clip->name);
    return names;
  }

  int opened_ = 0;
  NullAudioBackend* device_ = nullptr;
  DeferredAudioBackend backend_;
  AudioClipRef ambience_ = LazyClip("ambienceSound", 8);
  AudioClipRef click_ = LazyClip("buttonClickSound", 0.05f);
  AudioClipRef coin_ = LazyClip("coinSound", 0.5f);
};

TEST_F(DeferredAudioBackendTest, KeepsVoicesUnsynthesisedUntilTheDeviceOpensThenStartsThemOneAFrame) {
  const AudioVoiceId loop = backend_.Start(ambience_, {0.2f, 1, true});
  const AudioVoiceId stopped = backend_.Start(click_, {});
  const AudioVoiceId coin = backend_.Start(coin_, {1, 1, false});
  ASSERT_NE(loop, 0u);
  EXPECT_TRUE(backend_.IsPlaying(loop));
  backend_.Update(loop, {0.5f, 1, true});
  backend_.Stop(stopped);
  EXPECT_FALSE(backend_.IsPlaying(stopped));

  for (int frame = 1; frame <= 2; ++frame) {
    backend_.Advance(0.1f);
    EXPECT_EQ(opened_, 0) << "frame " << frame;
  }
  backend_.Advance(0.1f);  // the device opens
  ASSERT_EQ(opened_, 1);
  EXPECT_TRUE(device_->Voices().empty());
  EXPECT_FALSE(ambience_->built());
  EXPECT_EQ(backend_.Name(), "null");

  backend_.Advance(0.1f);
  EXPECT_EQ(DeviceClips(), std::vector<std::string>{"ambienceSound"});
  EXPECT_EQ(device_->Voices()[0].params.gain, 0.5f);  // the update made while kept
  EXPECT_FALSE(coin_->built());
  EXPECT_TRUE(backend_.IsPlaying(coin));
  backend_.Advance(0.1f);
  EXPECT_EQ(DeviceClips(), (std::vector<std::string>{"ambienceSound", "coinSound"}));
  EXPECT_FALSE(click_->built());  // stopped while kept: never sounded

  // Once nothing is kept, voices go straight to the device, and its voices' ends are ours.
  const AudioVoiceId click = backend_.Start(click_, {});
  EXPECT_EQ(DeviceClips(), (std::vector<std::string>{"ambienceSound", "coinSound", "buttonClickSound"}));
  backend_.Advance(0.2f);
  EXPECT_FALSE(backend_.IsPlaying(click));
  EXPECT_TRUE(backend_.IsPlaying(coin));
  backend_.Stop(loop);
  EXPECT_FALSE(backend_.IsPlaying(loop));
  EXPECT_EQ(DeviceClips(), std::vector<std::string>{"coinSound"});
  EXPECT_EQ(opened_, 1);
}

TEST(DeferredAudioBackend, ADeviceThatDoesNotOpenLeavesSilenceThatStillTimesItsVoices) {
  DeferredAudioBackend backend([] { return std::unique_ptr<AudioBackend>(); }, 0);
  const AudioVoiceId blip =
      backend.Start(MakeAudioClip("carConnectSound", std::vector<float>(100, 0.1f), 1000), {});
  EXPECT_EQ(backend.Start(nullptr, {}), 0u);
  backend.Advance(0.01f);  // opens: nothing there, the silent output instead
  EXPECT_EQ(backend.Name(), "null");
  backend.Advance(0.01f);  // starts the kept voice
  EXPECT_TRUE(backend.IsPlaying(blip));
  backend.Advance(0.2f);
  EXPECT_FALSE(backend.IsPlaying(blip));
}

}  // namespace
}  // namespace cc
