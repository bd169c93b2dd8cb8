// The input gate under a quick finger: the board takes nothing while a panel hides it or while the
// level-start check deals, a refused chain ends with its refusal, and cars always come to rest on their
// own cells.
#include <gtest/gtest.h>

#include "board/BoardCoach.h"
#include "board/BoardCover.h"
#include "support/LevelRun.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

bool AllCarsHome(LevelSceneKit& kit) {
  for (int i = 0; i < kit.CellCount(); ++i) {
    CarMovement* car = kit.Car(i);
    if (!car || car->referenceGrid.get() != kit.Cell(i)) return false;
    if (Vector3::Distance(car->gameObject()->position(), kit.Cell(i)->gameObject()->position()) > 1e-3f)
      return false;
  }
  return true;
}

std::vector<CarMovement*> CarsOf(LevelSceneKit& kit) {
  std::vector<CarMovement*> cars;
  for (int i = 0; i < kit.CellCount(); ++i) cars.push_back(kit.Car(i));
  return cars;
}

TEST(Gate, AChainOnTheSearchPanelReachesNothing) {
  LevelSceneKit kit;
  kit.Step();
  std::vector<int> levels = LevelSceneKit::Filler();
  for (int c : {CellAt(4, 0), CellAt(4, 1), CellAt(4, 2)}) levels[c] = 1;
  kit.SetLevels(levels);
  const int moves = LevelGoalManager::instance->remainingMoves;
  // Past the old two-second opening, the search panel is still up: a quick chain on it does nothing.
  kit.StepUntil([&] { return kit.time() > 2.05; }, 3);
  ASSERT_TRUE(BoardCover::Any()) << "the search panel still covers the board";
  EXPECT_FALSE(InputHandler::canControl);
  kit.Chain({CellAt(4, 2), CellAt(4, 1), CellAt(4, 0)});
  EXPECT_TRUE(kit.board().selectedGrids.empty());
  ASSERT_TRUE(kit.StepUntil([] { return !BoardCover::Any(); }, 5));
  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, moves) << "a move was spent on an unseen board";
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 0.1)) << "the gate opens with the board";
}

TEST(Gate, TheLevelStartDealHappensWithTheGateClosedAndEndsWithEveryCarHome) {
  LevelSceneKit kit;
  kit.Step();
  kit.SetLevels(LevelSceneKit::Filler());  // no move: the start check deals anew
  const std::vector<CarMovement*> before = CarsOf(kit);
  bool dealt = false, openWhileAway = false;
  kit.each = [&] {
    const bool home = AllCarsHome(kit);
    dealt = dealt || CarsOf(kit) != before;
    openWhileAway = openWhileAway || (!home && InputHandler::canControl);
  };
  // A finger that keeps trying to chain through the deal.
  ASSERT_TRUE(kit.StepUntil([&] { return dealt; }, 6)) << "the start check never dealt";
  for (int k = 0; k < 3 && !InputHandler::canControl; ++k)
    kit.Chain({CellAt(4, 2), CellAt(4, 1), CellAt(4, 0)});
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 5));
  EXPECT_FALSE(openWhileAway) << "the gate opened while cars were still gliding to their new cells";
  EXPECT_TRUE(AllCarsHome(kit));
  EXPECT_TRUE(kit.board().selectedGrids.empty());
}

TEST(Gate, ABumpDuringAGlideStillEndsWithTheCarOnItsCell) {
  LevelSceneKit kit;
  kit.WaitSettled();
  CarMovement* car = kit.Car(CellAt(3, 2));
  GameObject* self = car->gameObject();
  const Vector3 home = kit.Cell(CellAt(3, 2))->gameObject()->position();
  self->SetPosition(home + Vector3{6, 0, 3});
  Task glide = car->ShuffleCarToOtherGrid();
  kit.Step(4);
  car->OnCollisionImpact(1, kit.Car(CellAt(0, 0))->gameObject(), self->position()).Forget();
  ASSERT_TRUE(kit.StepUntil([&] { return glide.IsCompleted(); }, 2));
  kit.Step(60);
  EXPECT_LT(Vector3::Distance(self->position(), home), 1e-3f)
      << "at " << self->position().x << ", " << self->position().z;
}

TEST(Gate, ARefusedChainEndsWithItsRefusal) {
  LevelSceneKit kit;
  kit.WaitSettled();
  std::vector<int> levels = LevelSceneKit::Filler();
  for (int c : {CellAt(4, 0), CellAt(4, 1), CellAt(4, 2)}) levels[c] = 1;
  kit.SetLevels(levels);
  const int moves = LevelGoalManager::instance->remainingMoves;
  const std::vector<CarMovement*> cars = CarsOf(kit);
  const size_t mark = kit.SoundMark();

  // Two cells: refused. A finger goes down on the third during the shake and stays down.
  kit.Chain({CellAt(4, 0), CellAt(4, 1)});
  ASSERT_FALSE(InputHandler::canControl) << "the refusal plays with the gate closed";
  kit.Press(CellAt(4, 2));
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 3));
  EXPECT_TRUE(kit.board().selectedGrids.empty()) << "the refused chain lives on";
  kit.Glide(CellAt(4, 1));
  kit.Release();
  kit.Step(30);
  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, moves) << "cars nobody chose drove off";
  EXPECT_EQ(CarsOf(kit), cars);
  EXPECT_EQ(kit.CountSince(mark, "wrongCarSelectionSound"), 1) << "one refusal, one buzz";

  // A tap during a shake does not replay it.
  kit.Chain({CellAt(4, 0), CellAt(4, 1)});
  kit.Press(CellAt(2, 2));
  kit.Release();
  ASSERT_TRUE(kit.StepUntil([] { return InputHandler::canControl; }, 3));
  kit.Step(30);
  EXPECT_EQ(kit.CountSince(mark, "wrongCarSelectionSound"), 2);

  // The next press starts a chain of its own, which plays out as drawn.
  kit.Chain({CellAt(4, 2), CellAt(4, 1), CellAt(4, 0)});
  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, moves - 1);
}

// A long frame (a stall, a resume) can end a refill glide in the same frame its car knocks a neighbour. The
// gate then opens only once that bump has brought the car home. The refusal is played twice, the same way:
// first to learn the frame the gate opens, then with a bump started on the frame before it.
TEST(Gate, ABumpStillPlayingWhenAMoveEndsKeepsTheGateShutUntilTheCarIsHome) {
  auto play = [](int bumpAt, bool& homeAtOpen) {
    LevelSceneKit kit;
    kit.WaitSettled();
    std::vector<int> levels = LevelSceneKit::Filler();
    for (int c : {CellAt(4, 0), CellAt(4, 1)}) levels[c] = 1;
    kit.SetLevels(levels);
    kit.Chain({CellAt(4, 0), CellAt(4, 1)});
    CarMovement* bumped = kit.Car(CellAt(1, 4));
    for (int frame = 0; frame < 600; ++frame) {
      if (InputHandler::canControl) {
        homeAtOpen = AllCarsHome(kit);
        return frame;
      }
      if (frame == bumpAt)
        bumped->OnCollisionImpact(1, kit.Car(CellAt(0, 4))->gameObject(), bumped->gameObject()->position())
            .Forget();
      kit.Step();
    }
    return -1;
  };
  bool home = false;
  const int opens = play(-1, home);
  ASSERT_GT(opens, 1) << "the refusal never ended";
  ASSERT_TRUE(home);
  const int opensBumped = play(opens - 1, home);
  EXPECT_TRUE(home) << "the gate opened on a car still being bumped";
  EXPECT_GT(opensBumped, opens);
}

TEST(Gate, AReleasedChainTakesNoMoreCellsWhileItsCarsLeave) {
  // The probes of a released chain glide home while its cars drive off; one that touches another cell of
  // the chain's colour on its way must not add it: the chain and its routes are fixed at the release.
  LevelSceneKit kit;
  kit.WaitSettled();
  std::vector<int> levels = LevelSceneKit::Filler();
  for (int c : {CellAt(4, 0), CellAt(4, 1), CellAt(4, 2), CellAt(4, 3)}) levels[c] = 1;
  kit.SetLevels(levels);
  const int moves = LevelGoalManager::instance->remainingMoves;
  CarMovement* fourth = kit.Car(CellAt(4, 3));

  kit.Chain({CellAt(4, 0), CellAt(4, 1), CellAt(4, 2)});
  ASSERT_TRUE(kit.board().resolving());
  kit.board().ConnectGrid(kit.Cell(CellAt(4, 3)));
  EXPECT_EQ(kit.Indices(kit.board().selectedGrids),
            (std::vector<int>{CellAt(4, 0), CellAt(4, 1), CellAt(4, 2)}));
  ASSERT_TRUE(kit.StepUntil([&] { return InputHandler::canControl && !kit.board().resolving(); }, 10));
  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, moves - 1);
  // The car nobody chose is still on the board (a dead-board shuffle may have moved it).
  EXPECT_FALSE(fourth->isMovingAway);
  ASSERT_TRUE(fourth->referenceGrid.IsSet()) << "a cell nobody chose lost its car";
  EXPECT_EQ(fourth->referenceGrid->carOnGrid.get(), fourth);
  kit.WaitSettled();
  EXPECT_TRUE(AllCarsHome(kit));
}

TEST(Gate, APressOnAHintedCellKeepsItLitAndItsChainWhole) {
  // The idle hint lights a chain; the touch that hides it may start on one of its cells.
  LevelSceneKit kit;
  kit.WaitSettled();
  std::vector<int> levels = LevelSceneKit::Filler();
  for (int c : {CellAt(4, 0), CellAt(4, 1), CellAt(4, 2)}) levels[c] = 1;
  kit.SetLevels(levels);
  ASSERT_NE(BoardCoach::instance, nullptr);
  ASSERT_TRUE(
      kit.StepUntil([] { return !BoardCoach::instance->hint().empty(); }, BoardCoach::kIdleSeconds + 1));
  const std::vector<int> hint = BoardCoach::instance->hint();
  ASSERT_GE(hint.size(), 3u);
  const int moves = LevelGoalManager::instance->remainingMoves;

  kit.Press(hint[0]);
  kit.Step(2);
  EXPECT_TRUE(BoardCoach::instance->hint().empty()) << "the touch hides the hint";
  EXPECT_EQ(kit.Cell(hint[0])->indication(), 1) << "the pressed cell stays lit";
  for (size_t i = 1; i < hint.size(); ++i) kit.Glide(hint[i]);
  EXPECT_EQ(kit.Indices(kit.board().selectedGrids), hint);
  kit.Release();
  ASSERT_TRUE(kit.StepUntil([&] { return InputHandler::canControl && !kit.board().resolving(); }, 10));
  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, moves - 1);
}

TEST(Gate, ABoardRemovedDuringTheStartCheckLeavesTheGateClosed) {
  LevelSceneKit kit;
  kit.Step();
  kit.SetLevels(LevelSceneKit::Filler());  // no move: the start check deals anew, which takes a while
  ASSERT_TRUE(kit.StepUntil([] { return !BoardCover::Any(); }, 5));
  kit.Step();
  ASSERT_FALSE(InputHandler::canControl) << "the start check is still dealing";
  world().Destroy(kit.board().gameObject());
  kit.StepUntil([] { return false; }, 6);
  EXPECT_FALSE(InputHandler::canControl) << "the gate opened for a board that is gone";
}

TEST(Gate, ControlAndIdleHoldOnlyWithABoardAndItsGateOpen) {
  EXPECT_FALSE(InputHandler::canControl) << "the gate starts closed";
  LevelRun run(R"({"levels": [{"totalMovesInLevel": 7, "carColorRequiredRed": 2}]})");
  for (int f = 0; f < 3; ++f) {
    EXPECT_FALSE(*Automation::Evaluate("control")) << "frame " << f;
    EXPECT_FALSE(*Automation::Evaluate("idle")) << "frame " << f;
    run.Frame();
  }
  ASSERT_TRUE(run.Until([] { return *Automation::Evaluate("control"); }));
  EXPECT_TRUE(InputHandler::instance && InputHandler::instance->started());
  EXPECT_TRUE(Automation::CellScreenPoint(12).has_value()) << "a script may press as soon as control holds";
}

}  // namespace
}  // namespace cc::test
