/*
 * Boots the game and checks that the loader in the boot scene moves on to the level scene,
 * outlives the change and stays the only one. A second boot must leave that loader in place and
 * must not move on again.
 */
#include <gtest/gtest.h>

#include "level/LevelLoader.h"
#include "support/LevelRun.h"

namespace cc {
namespace {

using test::LevelRun;

int CountLoaders(World& w) {
  int n = 0;
  for (GameObject* root : w.RootObjects()) n += root->GetComponent<LevelLoader>() != nullptr;
  return n;
}

TEST(LevelLoaderTest, TheBootSceneSendsTheGameIntoTheLevelSceneAndItsLoaderStaysAlone) {
  LevelRun run(R"({"levels": [{"totalMovesInLevel": 5, "carColorRequiredRed": 2}]})");
  ASSERT_EQ(run.initStatus(), -1);
  run.Frames(2);
  EXPECT_EQ(run.world().activeSceneIndex(), 1);
  ASSERT_NE(LevelLoader::instance, nullptr);
  EXPECT_TRUE(LevelLoader::instance->gameObject()->dontDestroyOnLoad());
  EXPECT_EQ(Log::Lines().front(), std::to_string(run.world().sceneCount()));
  EXPECT_EQ(CountLoaders(run.world()), 1);

  // Booting again (a second boot scene) leaves the first loader in charge and loads nothing more.
  LevelLoader* first = LevelLoader::instance;
  run.world().LoadScene(0);
  run.Frames(3);
  EXPECT_EQ(LevelLoader::instance, first);
  EXPECT_EQ(CountLoaders(run.world()), 1);
  // The boot scene is still the active one, so no second loader has sent the game onwards.
  EXPECT_EQ(run.world().activeSceneIndex(), 0);
}

}  // namespace
}  // namespace cc
