// The opponent's badge on the game screen: every opponent name the search can draw fits the pill, right of
// the face, and the "VS" tag stands clear of it.
#include <gtest/gtest.h>

#include "level/LevelGoalManager.h"
#include "meta/RandomOpponent.h"
#include "meta/SetOpponentInfo.h"
#include "render/Font.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

Rect ScreenRect(GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRectBottomLeft(); }

TEST(OpponentBadge, EveryNameFitsThePillClearOfTheVsTag) {
  FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", &error)) << error;
  LevelSceneKit kit;
  kit.Step();
  SetOpponentInfo* badge = SetOpponentInfo::instance;
  ASSERT_NE(badge, nullptr);
  GameObject* pill = badge->OpponentInfoPanelInGame.get();
  pill->SetActive(true);
  kit.Step();
  Text* name = badge->opponentNameTextInGame.get();
  const Rect pillRect = ScreenRect(pill);
  const Rect nameBox = ScreenRect(name->gameObject());
  const Rect tag = ScreenRect(pill->Find("VsTag"));
  const float pixelsPerUnit = nameBox.width / name->gameObject()->GetComponent<RectTransform>()->rect().width;
  // The pill's round ends: text keeps to the part between them.
  const float rightLimit = pillRect.xMax() - pillRect.height * 0.25f;

  RandomOpponent names;
  std::vector<std::string> all = names.boyNames;
  all.insert(all.end(), names.girlNames.begin(), names.girlNames.end());
  for (const std::string& n : all) {
    const float width = font.MeasureWidth(n, name->fontSize) * pixelsPerUnit;
    const float left = nameBox.x, right = nameBox.x + width;
    EXPECT_LE(right, rightLimit) << n << " runs past the pill's end";
    EXPECT_LE(right, nameBox.xMax()) << n << " is wider than its label";
    const bool rowsMeet = tag.y < nameBox.yMax() && tag.yMax() > nameBox.y;
    EXPECT_FALSE(rowsMeet && tag.xMax() > left && tag.x < right) << "the VS tag covers " << n;
  }
}

// On a 9:16 screen the praise word rises as high as the badge: it is drawn over it, not hidden behind it.
TEST(OpponentBadge, ThePraiseWordIsDrawnOverIt) {
  LevelSceneKit kit;
  kit.Step();
  GameObject* word = LevelGoalManager::instance->appriTextObj.get();
  GameObject* pill = SetOpponentInfo::instance->OpponentInfoPanelInGame.get();
  ASSERT_TRUE(word && pill);
  Canvas* wordCanvas = word->GetComponent<RectTransform>()->canvas();
  Canvas* badgeCanvas = pill->GetComponent<RectTransform>()->canvas();
  ASSERT_TRUE(wordCanvas && badgeCanvas);
  EXPECT_GT(wordCanvas->sortingOrder, badgeCanvas->sortingOrder);
}

}  // namespace
}  // namespace cc::test
