// Every board shape the levels name plays: the level scene builds the record's board, fits it on the screen,
// deals a move at an exit, sends chains off through its exits and refills every column; the tutorial keeps
// the board its guided chain is laid out on.
#include <gtest/gtest.h>

#include <map>

#include "board/ChainSearch.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

struct Shape {
  std::string board;  // file name; "" is board.json
  int record;         // the first record played on it
  size_t cells;
};

std::vector<Shape> ShippedShapes() {
  std::string error;
  const auto levels = LoadLevelContent(std::string(CARCHAIN_CONTENT_DIR) + "/levels.json", error);
  EXPECT_TRUE(levels) << error;
  std::vector<Shape> shapes;
  std::map<std::string, bool> seen;
  for (size_t i = 0; levels && i < levels->boards.size(); ++i) {
    const std::string& name = levels->boards[i];
    if (seen[name]) continue;
    seen[name] = true;
    const auto board = LoadBoardContent(
        std::string(CARCHAIN_CONTENT_DIR) + "/" + (name.empty() ? "board.json" : name), error);
    EXPECT_TRUE(board) << error;
    shapes.push_back({name, static_cast<int>(i), board ? board->cells.size() : 0});
  }
  return shapes;
}

TEST(BoardShapesTest, EveryShapeTheLevelsNamePlaysChainsAndRefillsEveryColumn) {
  const std::vector<Shape> shapes = ShippedShapes();
  EXPECT_GE(shapes.size(), 6u) << "board.json and at least five other shapes";
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.board.empty() ? "board.json" : shape.board);
    LevelSceneKit kit({.seed = 11, .level = shape.record});
    ASSERT_EQ(static_cast<size_t>(kit.CellCount()), shape.cells);
    kit.WaitSettled();
    // The camera shows every cell, with half a cell's room to the screen's sides.
    for (int i = 0; i < kit.CellCount(); ++i) {
      const Vector2 p = kit.ScreenOf(i);
      EXPECT_GT(p.x, 0.03f * static_cast<float>(Screen::width())) << "cell " << i;
      EXPECT_LT(p.x, 0.97f * static_cast<float>(Screen::width())) << "cell " << i;
      EXPECT_GT(p.y, 0.2f * static_cast<float>(Screen::height())) << "cell " << i;
      EXPECT_LT(p.y, 0.85f * static_cast<float>(Screen::height())) << "cell " << i;
    }
    LevelGoalManager* goals = LevelGoalManager::instance;
    int played = 0;
    for (int move = 0; move < 6 && GameManager::instance->gameState == GameManager::GameState::Running;
         ++move) {
      // The dead-board check leaves a move at an exit after the opening and after every move.
      const std::vector<int> chain =
          ChainSearch::ChooseChain(ChainSearch::Look(kit.board()), goals->carColorsRequired);
      ASSERT_FALSE(chain.empty()) << "no move at move " << move;
      const int before = goals->remainingMoves;
      kit.Chain(chain);
      ASSERT_TRUE(kit.StepUntil(
          [&] {
            return kit.Settled() || GameManager::instance->gameState != GameManager::GameState::Running;
          },
          20))
          << "the board never settled after move " << move;
      EXPECT_EQ(goals->remainingMoves, before - 1) << "move " << move;
      ++played;
      // Every column was refilled: each cell holds a car at rest on it (Settled), and only one.
      std::map<const CarMovement*, int> holders;
      for (auto& g : kit.board().gridDatas) {
        if (g->carOnGrid) {
          EXPECT_EQ(++holders[g->carOnGrid.get()], 1);
        }
      }
    }
    EXPECT_GE(played, 3);  // the first level on a shape is not over in fewer
  }
}

TEST(BoardShapesTest, TheTutorialIsPlayedOnTheBoardOfItsGuidedChain) {
  const std::vector<Shape> shapes = ShippedShapes();
  ASSERT_GE(shapes.size(), 2u);
  const Shape& other = shapes[1];
  ASSERT_NE(other.cells, 42u);
  LevelSceneKit kit({.seed = 11, .tutorial = true, .level = other.record});
  EXPECT_EQ(kit.CellCount(), 42);
}

}  // namespace
}  // namespace cc::test
