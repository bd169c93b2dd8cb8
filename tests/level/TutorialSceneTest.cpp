// The tutorial in the real level scene: the first launch's guided tour with one real chain, a finished
// tutorial staying out of the way, and the tutorial board's one obvious move.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/BoardCoach.h"
#include "board/BoardCover.h"
#include "board/ChainSearch.h"
#include "content/BoardContent.h"
#include "content/TutorialScene.h"
#include "support/TutorialSceneKit.h"

namespace cc::test {
namespace {

int Level(TutorialSceneKit& kit, int cell) {
  CarMovement* car = kit.Cell(cell)->carOnGrid.get();
  return car ? static_cast<int>(car->carLevel) : -1;
}

std::set<int> Neighbours(TutorialSceneKit& kit, int cell) {
  std::set<int> out;
  for (auto& link : kit.Cell(cell)->gridConnections)
    if (link.IsSet())
      for (auto& other : link->connectedGrid)
        for (int i = 0; i < kit.CellCount(); ++i)
          if (kit.Cell(i) == other.get() && i != cell) out.insert(i);
  return out;
}

TEST(TutorialScene, FirstLaunchRunsTheGuidedTourWithOneRealChain) {
  TutorialSceneKit kit;
  kit.Step();
  TutorialManager& t = kit.tutorial();
  ASSERT_TRUE(t.isTutorialActive);
  EXPECT_EQ(t.currentIndex, 0);

  // Step 0: the board cannot be touched, and the goal manager's unlock two seconds in does not happen.
  kit.RunFor(3);
  EXPECT_FALSE(InputHandler::canControl);
  kit.Chain({13, 7, 1});
  EXPECT_TRUE(kit.board().selectedGrids.empty());
  EXPECT_FALSE(kit.board().tutorialHandObject->activeSelf());

  ASSERT_TRUE(kit.TapToContinue());
  kit.RunFor(0.15);
  ASSERT_EQ(t.currentIndex, 1);
  EXPECT_TRUE(InputHandler::canControl);
  EXPECT_TRUE(kit.board().tutorialHandObject->activeInHierarchy()) << "the hand shows the chain";
  EXPECT_FALSE(t.tapToContinueButton->gameObject()->activeInHierarchy()) << "the board gets the finger";

  // A chain of two is refused and does not advance the tutorial.
  kit.Chain({13, 7});
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 5));
  EXPECT_EQ(t.currentIndex, 1);

  // The guided chain drives off; once the board has settled the tutorial moves on.
  kit.Chain({13, 7, 1});
  EXPECT_FALSE(kit.board().tutorialHandObject->activeSelf()) << "the send-off hides the hand";
  ASSERT_TRUE(kit.StepUntil([&] { return t.currentIndex == 2; }, 15));
  kit.RunFor(0.15);
  EXPECT_FALSE(InputHandler::canControl) << "step 2 explains the goals with the board locked";
  EXPECT_TRUE(t.focusPanelRectTrans->gameObject()->activeInHierarchy());

  ASSERT_TRUE(kit.TapToContinue());
  kit.RunFor(0.15);
  EXPECT_EQ(t.currentIndex, 3);
  EXPECT_FALSE(SettingsStore::Current().HasKey("TutorialCompleted"));
  ASSERT_TRUE(kit.TapToContinue());
  kit.RunFor(0.15);
  EXPECT_EQ(t.currentIndex, 4);
  EXPECT_EQ(SettingsStore::Current().GetInt("TutorialCompleted", 0), 1);
  EXPECT_TRUE(InputHandler::canControl);
  kit.RunFor(0.4);
  EXPECT_FALSE(t.gameObject()->activeInHierarchy()) << "Tovi has bowed out";
}

TEST(TutorialScene, AFinishedTutorialHidesAtOnceAndTheGoalManagerUnlocksTheBoard) {
  TutorialSceneKit kit({.tutorialCompleted = 1, .width = 1080, .height = 2340});
  kit.Step();
  EXPECT_FALSE(kit.tutorial().isTutorialActive);
  EXPECT_FALSE(kit.tutorial().gameObject()->activeInHierarchy());
  EXPECT_FALSE(InputHandler::canControl);
  ASSERT_TRUE(kit.StepUntil([] { return !BoardCover::Any(); }, 5));
  const double shown = std::max(kit.time(), 2.0);
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 3));
  EXPECT_NEAR(kit.time(), shown, 0.05) << "two seconds into the level, once the search panel has gone";
}

// The first chain must be obvious: on the tutorial board the guided chain is a real move (one colour, cell
// to neighbouring cell, ending at an exit) and the board's only one.
TEST(TutorialScene, TheGuidedChainIsTheTutorialBoardsOnlyMove) {
  TutorialSceneKit kit;
  kit.Step(3);  // links find their neighbours at the first physics steps
  const auto& chain = TutorialLayout::kGuidedChain;
  for (size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(Level(kit, chain[i]), Level(kit, chain[0])) << "cell " << chain[i];
    if (i > 0) {
      EXPECT_TRUE(Neighbours(kit, chain[i - 1]).count(chain[i])) << chain[i - 1] << " - " << chain[i];
    }
  }
  EXPECT_TRUE(kit.Cell(chain.back())->IsExit());

  // Every group of three or more linked cars of one colour that holds an exit.
  std::vector<std::set<int>> moves;
  std::set<int> seen;
  for (int start = 0; start < kit.CellCount(); ++start) {
    if (seen.count(start)) continue;
    std::set<int> group{start};
    std::vector<int> open{start};
    while (!open.empty()) {
      int c = open.back();
      open.pop_back();
      for (int n : Neighbours(kit, c))
        if (!group.count(n) && Level(kit, n) == Level(kit, start)) {
          group.insert(n);
          open.push_back(n);
        }
    }
    seen.insert(group.begin(), group.end());
    bool exit = std::any_of(group.begin(), group.end(), [&](int c) { return kit.Cell(c)->IsExit(); });
    if (group.size() >= 3 && exit) moves.push_back(group);
  }
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], std::set<int>(chain.begin(), chain.end()));
}

TEST(TutorialScene, TheGreetingIsTypedOnceTheSearchPanelHasGoneAndAnEarlyTapSkipsNothing) {
  TutorialSceneKit kit;
  kit.Step();
  TutorialManager& t = kit.tutorial();
  bool typedUnderPanel = false;
  int frame = 0;
  while (kit.time() < 6 && (t.tutorialText->text.empty() || BoardCover::Any())) {
    typedUnderPanel = typedUnderPanel || (!t.tutorialText->text.empty() && BoardCover::Any());
    // Taps where tap-to-continue sits, all through the search.
    if (++frame % 12 == 0) {
      Rect r = t.tapToContinueButton->gameObject()->GetComponent<RectTransform>()->ScreenRectTopLeft();
      kit.TapAt(r.center());
    } else {
      kit.Step();
    }
  }
  EXPECT_FALSE(typedUnderPanel);
  EXPECT_FALSE(BoardCover::Any());
  EXPECT_EQ(t.currentIndex, 0) << "the greeting was skipped before anyone could read it";
  EXPECT_LE(t.tutorialText->text.size(), 2u) << "the first letter comes as the board shows";
}

}  // namespace
}  // namespace cc::test

namespace cc::test {
namespace {

// After the guided chain the board still holds a chain, so nothing is dealt anew before the player's first
// free move; once the goodbye hands the board over, the idle hint works as on any other level.
TEST(TutorialScene, AfterTheGuidedMoveABoardWithAChainAndThenTheIdleHint) {
  TutorialSceneKit kit;
  ASSERT_TRUE(kit.TapToContinue());
  kit.RunFor(0.15);
  kit.Chain({13, 7, 1});
  TutorialManager& t = kit.tutorial();
  ASSERT_TRUE(kit.StepUntil([&] { return t.currentIndex == 2; }, 15));
  EXPECT_FALSE(Log::Contains("No chains left")) << "the guided move's refill was dealt anew";
  EXPECT_FALSE(ChainSearch::ChooseChain(ChainSearch::Look(kit.board()), {}).empty());

  // No hint while the steps explain the goals, even over a long wait.
  kit.RunFor(8);
  EXPECT_TRUE(BoardCoach::instance->hint().empty());
  ASSERT_TRUE(kit.TapToContinue());
  kit.RunFor(0.15);
  ASSERT_TRUE(kit.TapToContinue());
  kit.RunFor(0.15);
  ASSERT_EQ(t.currentIndex, TutorialManager::kLastStep);
  EXPECT_TRUE(t.isTutorialActive);
  ASSERT_TRUE(kit.StepUntil([] { return !BoardCoach::instance->hint().empty(); }, 10))
      << "no idle hint after the guided steps";
}

}  // namespace
}  // namespace cc::test
