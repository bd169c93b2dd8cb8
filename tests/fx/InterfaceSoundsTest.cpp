// The moments that used to be silent: a goal icon landing on its counter, a press of an interface button, a
// rank gift opening and its coins arriving. Each plays its clip once, on the sound source the sound switch
// turns down.
#include <gtest/gtest.h>

#include <set>

#include "fx/CollectUIParticle.h"
#include "support/LevelSceneKit.h"
#include "ui/UiRectTransform.h"

namespace cc::test {
namespace {

TEST(InterfaceSounds, EveryGoalIconThatLandsPlaysTheLandingOnce) {
  LevelSceneKit kit;
  kit.WaitSettled();
  std::vector<int> levels = LevelSceneKit::Filler();
  const std::vector<int> chain = {CellAt(4, 2), CellAt(4, 1), CellAt(4, 0)};  // ends on a left exit
  for (int c : chain) levels[c] = 1;
  kit.SetLevels(levels);
  std::set<CollectUIParticle*> icons;
  kit.each = [&] {
    for (GameObject* root : kit.world().RootObjects())
      for (CollectUIParticle* p : root->GetComponentsInChildren<CollectUIParticle>(false)) icons.insert(p);
  };
  const size_t mark = kit.SoundMark();
  kit.Chain(chain);
  kit.Step(static_cast<int>(4.0 / LevelSceneKit::kDt));
  kit.each = nullptr;
  ASSERT_FALSE(icons.empty()) << "the chain's cars send icons to the goal bar";
  EXPECT_EQ(kit.CountSince(mark, "iconLandSound"), static_cast<int>(icons.size()));
  for (size_t i = mark; i < kit.Sounds().size(); ++i)
    if (kit.Sounds()[i].clip == "iconLandSound") {
      EXPECT_EQ(kit.Sounds()[i].source, "sound");
    }
}

TEST(InterfaceSounds, APressedButtonClicksAndTheBoardDoesNot) {
  LevelSceneKit kit;
  kit.WaitSettled();
  GameObject* button = kit.world().FindObject("HintsButton");
  ASSERT_NE(button, nullptr);
  const Rect r = button->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  const Vector2 at{r.center().x, static_cast<float>(Screen::height()) - r.center().y};

  size_t mark = kit.SoundMark();
  kit.PressAt(at);
  EXPECT_EQ(kit.CountSince(mark, "buttonClickSound"), 0) << "the click answers the release";
  kit.Release();
  EXPECT_EQ(kit.CountSince(mark, "buttonClickSound"), 1);

  mark = kit.SoundMark();
  kit.Press(CellAt(3, 3));
  kit.Release();
  kit.Step(30);
  EXPECT_EQ(kit.CountSince(mark, "buttonClickSound"), 0) << "a touch on the board is not a button";
}

}  // namespace
}  // namespace cc::test
