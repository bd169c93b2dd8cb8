// The no-exit message on every screen shape: under the board's bottom exits and their arrows, above the row
// of switches, and inside the screen.
#include <gtest/gtest.h>

#include "cars/CarReferences.h"
#include "fx/EmojiManager.h"
#include "level/CoinShop.h"
#include "render/Renderers.h"
#include "support/LevelSceneKit.h"
#include "support/TutorialSceneKit.h"
#include "ui/UiRectTransform.h"

namespace cc::test {
namespace {

struct Size {
  int width, height;
};

class NoExitMessage : public testing::TestWithParam<Size> {};

// The message stands under the lowest exit arrow, above the switches, and inside a screen `width` wide.
void ExpectMessageBetweenArrowsAndSwitches(int width) {
  // The lowest point of any exit arrow, in screen pixels from the bottom edge.
  float lowestArrow = 1e9f;
  for (GameObject* root : World::Get().RootObjects())
    for (SpriteRenderer* s : root->GetComponentsInChildren<SpriteRenderer>(false)) {
      if (s->gameObject()->name() != "Arrow") continue;
      const Vector3 p = s->gameObject()->position();
      const float half = std::max(s->size.x, s->size.y) * 0.5f;
      for (Vector3 end : {p - Vector3{0, 0, half}, p + Vector3{0, 0, half}})
        lowestArrow = std::min(lowestArrow, Camera::main()->WorldToScreenPoint(end).y);
    }
  ASSERT_LT(lowestArrow, 1e9f) << "the board has exit arrows";
  GameObject* message = World::Get().FindObject("NoExitMessage");
  GameObject* switches = World::Get().FindObject("AidSwitches");
  ASSERT_TRUE(message && switches);
  const Rect m = message->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  const Rect row = switches->GetComponent<RectTransform>()->ScreenRectBottomLeft();
  EXPECT_LE(m.yMax(), lowestArrow) << "the message covers an exit's arrow";
  EXPECT_GE(m.y, row.yMax()) << "the message covers the switches";
  EXPECT_GE(m.x, 0);
  EXPECT_LE(m.xMax(), static_cast<float>(width));
}

TEST_P(NoExitMessage, StandsBetweenTheBoardsArrowsAndTheSwitches) {
  const Size size = GetParam();
  TutorialSceneKit kit({.tutorialCompleted = 1, .width = size.width, .height = size.height});
  kit.Step(3);
  ExpectMessageBetweenArrowsAndSwitches(size.width);
}

// The same when the screen changes shape under a running scene (a window resized, a phone turned).
TEST_P(NoExitMessage, FollowsTheScreenChangingShape) {
  const Size size = GetParam();
  TutorialSceneKit kit({.tutorialCompleted = 1, .width = 1080, .height = 2340});
  kit.Step(3);
  Screen::SetSize(size.width, size.height);
  kit.Step(3);
  ExpectMessageBetweenArrowsAndSwitches(size.width);
}

INSTANTIATE_TEST_SUITE_P(Shapes, NoExitMessage,
                         testing::Values(Size{1080, 2340}, Size{1080, 1920}, Size{1536, 2048},
                                         Size{1920, 1080}, Size{1280, 720}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// With a notch at the top and a home indicator at the bottom, the HUD, the badge and the switches keep
// inside the safe area, and the board still stands under the badge.
TEST(SafeArea, TheInterfaceKeepsClearOfTheNotchAndTheHomeIndicator) {
  const Screen::Insets insets{30, 141, 30, 102};
  Screen::SetSafeInsets(insets);
  {
    TutorialSceneKit kit({.tutorialCompleted = 1, .width = 1080, .height = 2340});
    kit.Step(3);
    float badgeBottom = 1e9f;
    for (const char* name : {"HudCanvas", "BadgeCanvas", "AidsCanvas"}) {
      GameObject* canvas = World::Get().FindObject(name);
      ASSERT_NE(canvas, nullptr) << name;
      for (Image* img : canvas->GetComponentsInChildren<Image>(false)) {
        if (img->color.a < 0.01f || img->gameObject()->name() == "Pill") continue;  // the no-exit message
        const Rect r = img->gameObject()->GetComponent<RectTransform>()->ScreenRectBottomLeft();
        const std::string what = std::string(name) + "/" + img->gameObject()->name();
        EXPECT_GE(r.x, insets.left - 0.5f) << what;
        EXPECT_LE(r.xMax(), 1080 - insets.right + 0.5f) << what;
        EXPECT_LE(r.yMax(), 2340 - insets.top + 0.5f) << what << " reaches into the notch";
        EXPECT_GE(r.y, insets.bottom - 0.5f) << what << " reaches into the home indicator";
        if (std::string(name) == "BadgeCanvas") badgeBottom = std::min(badgeBottom, r.y);
      }
    }
    float boardTop = -1e9f;
    for (int i = 0; i < kit.CellCount(); ++i)
      boardTop =
          std::max(boardTop, Camera::main()->WorldToScreenPoint(kit.Cell(i)->gameObject()->position()).y);
    EXPECT_LT(boardTop, badgeBottom) << "the top row of cars stays under the badge";
  }
  Screen::SetSafeInsets({});
}

// The switches show while the level is played and go once it has ended, so the result panel's button does
// not stand over them with their ends peeking out.
TEST(AidSwitches, HideOnceTheLevelHasEnded) {
  LevelSceneKit kit;
  kit.WaitSettled();
  GameObject* switches = World::Get().FindObject("AidSwitches");
  ASSERT_NE(switches, nullptr);
  EXPECT_TRUE(switches->activeInHierarchy());
  std::vector<int> levels = LevelSceneKit::Filler();
  const std::vector<int> chain = {CellAt(4, 2), CellAt(4, 1), CellAt(4, 0)};  // ends on a left exit
  for (int c : chain) levels[c] = 1;
  kit.SetLevels(levels);
  LevelGoalManager::instance->remainingMoves = 1;
  kit.Chain(chain);
  // The continue the coin shop offers is declined, and the level is lost.
  ASSERT_TRUE(kit.StepUntil(
      [] {
        if (CoinShop* shop = CoinShop::instance; shop && shop->offer() == CoinShop::Offer::Continue)
          shop->Decline();
        return GameManager::instance->gameState != GameManager::GameState::Running;
      },
      10));
  kit.Step();
  EXPECT_FALSE(switches->activeInHierarchy());
}

}  // namespace
}  // namespace cc::test

namespace cc::test {
namespace {

// A bump's emoji stands in the gap beside its car: on screen it covers no car body of its row, so the cars'
// colours stay in sight while the player looks for the next chain.
TEST(BumpEmoji, NeverCoverACarsBody) {
  LevelSceneKit kit;
  kit.WaitSettled();
  auto screenX = [&](Vector3 p) { return kit.ScreenOfWorld(p).x; };
  for (int i = 0; i < kit.CellCount(); ++i) {
    CarMovement* car = kit.Car(i);
    GameObject* holder = car->carReferences->emojiManager->gameObject();
    auto* sprite = holder->GetComponentInChildren<SpriteRenderer>(true);
    ASSERT_NE(sprite, nullptr);
    const Vector3 at = holder->position();
    const float half = sprite->size.x * 0.5f;
    const float left = screenX(at - Vector3{half, 0, 0}), right = screenX(at + Vector3{half, 0, 0});
    for (int j = 0; j < kit.CellCount(); ++j) {
      const Vector3 other = kit.Car(j)->gameObject()->position();
      if (std::fabs(other.z - car->gameObject()->position().z) > 1) continue;  // another row
      const float l = screenX(other - Vector3{2.5f, 0, 0}), r = screenX(other + Vector3{2.5f, 0, 0});
      EXPECT_TRUE(right <= l || left >= r) << "cell " << i << "'s emoji over cell " << j << "'s car";
    }
  }
}

}  // namespace
}  // namespace cc::test
