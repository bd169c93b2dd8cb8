// The idle hint on a board that changes while nobody touches it.
#include <gtest/gtest.h>

#include "board/BoardCoach.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

TEST(IdleHint, ComesOnceTheBoardOffersAChainThoughNobodyTouched) {
  LevelSceneKit kit;
  kit.WaitSettled();
  ASSERT_NE(BoardCoach::instance, nullptr);
  kit.SetLevels(LevelSceneKit::Filler());  // no chain anywhere
  kit.Step(static_cast<int>((BoardCoach::kIdleSeconds + 1) / LevelSceneKit::kDt));
  EXPECT_TRUE(BoardCoach::instance->hint().empty()) << "a board without a chain has no hint";

  std::vector<int> levels(static_cast<size_t>(kit.CellCount()), -1);
  for (int c : {CellAt(4, 0), CellAt(4, 1), CellAt(4, 2)}) levels[c] = 1;
  kit.SetLevels(levels);
  kit.Step(2);
  const std::vector<int> hint = BoardCoach::instance->hint();
  EXPECT_EQ(hint.size(), 3u) << "the chain the board now offers";
}

}  // namespace
}  // namespace cc::test
