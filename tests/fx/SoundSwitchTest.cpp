// The sound switch mid-level: off silences every source at once, the cars already on the board too; on
// gives each source its own level back; a level scene opens with the stored switch already applied.
#include <gtest/gtest.h>

#include "fx/SoundManager.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

// Runs the same chain twice, first with the sound off and then on, and checks the volume recorded
// for each sound played in between.
TEST(SoundSwitch, OffSilencesTheCarsOnTheBoardAndOnRestoresEachSourcesOwnLevel) {
  LevelSceneKit kit;
  kit.WaitSettled();
  std::vector<int> levels = LevelSceneKit::Filler();
  for (int c : {CellAt(4, 0), CellAt(4, 1)}) levels[c] = 1;
  kit.SetLevels(levels);

  GameManager::instance->ToggleSound();
  ASSERT_EQ(SettingsStore::Current().GetInt("volume"), 0);
  // Marked after the switch, so sounds from before it are not checked.
  size_t mark = kit.SoundMark();
  kit.Chain({CellAt(4, 0), CellAt(4, 1)});  // connect sounds, engines, a refusal
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 3));
  // Makes sure that the refusal was really played; the loop below would pass with no records at
  // all.
  ASSERT_GT(kit.CountSince(mark, "wrongCarSelectionSound"), 0);
  for (size_t i = mark; i < kit.Sounds().size(); ++i)
    EXPECT_EQ(kit.Sounds()[i].volume, 0.0f) << kit.Sounds()[i].source << " " << kit.Sounds()[i].clip;

  GameManager::instance->ToggleSound();
  SoundManager& sm = *SoundManager::instance;
  // The ambience must return to its own level, not to full volume.
  EXPECT_FLOAT_EQ(sm.ambienceAudioSource->volume(), SoundManager::kAmbienceVolume);
  EXPECT_FALSE(AudioSource::engine->MasterMute());
  mark = kit.SoundMark();
  kit.Chain({CellAt(4, 0), CellAt(4, 1)});
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 3));
  for (size_t i = mark; i < kit.Sounds().size(); ++i) {
    const SoundRecord& r = kit.Sounds()[i];
    const CarMovement* car = kit.Car(CellAt(4, 0));
    // The expected level depends on the source that played; one not named here is expected at 1,
    // so its recorded volume equals the clip's volumeScale.
    const float level = r.source == "otherAudioSource"    ? car->otherAudioSource->volume()
                        : r.source == "engineAudioSource" ? CarMovement::kEngineVolume
                                                          : 1.0f;
    EXPECT_FLOAT_EQ(r.volume, level * r.volumeScale) << r.source << " " << r.clip;
  }
}

// The ambience starts as the scene is made: its first play is already heard, and recorded, at the stored
// switch's gain.
TEST(SoundSwitch, TheAmbiencesFirstPlayHasTheStoredSwitchsGain) {
  for (int volume : {0, 1}) {
    LevelSceneKit kit({.volume = volume});
    ASSERT_FALSE(kit.Sounds().empty());
    const SoundRecord& first = kit.Sounds().front();
    EXPECT_EQ(first.clip, "ambienceSound");
    EXPECT_FLOAT_EQ(first.volume, volume ? SoundManager::kAmbienceVolume : 0.0f) << "volume " << volume;
  }
}

}  // namespace
}  // namespace cc::test
