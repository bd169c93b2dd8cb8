// The flood fill from exit cells: the size of the same-level group an exit belongs to, measured over the
// neighbour links, with exits that an earlier flood of the same pass reached counting nothing.
#include <gtest/gtest.h>

#include "support/MiniBoard.h"

namespace cc::test {
namespace {

struct FloodCase {
  std::string name;
  std::vector<std::string> rows;
  std::vector<int> counts;  // per exit, in board order, all in one pass
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

class FloodFill : public testing::TestWithParam<FloodCase> {};

TEST_P(FloodFill, CountsEachExitsGroupOnceAPass) {
  MiniBoard b(GetParam().rows);
  b.board().checkedExitGrids.clear();
  std::vector<int> counts;
  for (int i = 0; i < b.CellCount(); ++i)
    if (b.Cell(i)->IsExit()) counts.push_back(b.Cell(i)->IsMatchAtThisExit(&b.board()));
  EXPECT_EQ(counts, GetParam().counts);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FloodFill,
    testing::Values(FloodCase{"LoneExitCar", {"U1 2", "2 3"}, {1}}, FloodCase{"LineOfThree", {"U1 1 1"}, {3}},
                    FloodCase{"BendingGroup", {"U1 1 .", ". 1 1", "2 2 1"}, {5}},
                    FloodCase{"WholeBlock", {"U1 1 1", "1 1 1", "1 1 1"}, {9}},
                    FloodCase{"SecondExitOfAGroupCountsNothing", {"U1 1 L1"}, {3, 0}},
                    FloodCase{"GroupBehindAnotherColour", {"R1 2 1 1 1"}, {1}},
                    FloodCase{"GroupBehindAGap", {"D1 . 1 1 1"}, {1}},
                    FloodCase{"ExitsOfSeparateGroups", {"U1 1 2 U1 1"}, {2, 2}},
                    FloodCase{"ExitsOfTwoLevelsSideBySide", {"U1 U2 1", "2 2 1"}, {1, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(FloodFillPass, AFreshPassMeasuresAnExitReachedInTheLastOne) {
  MiniBoard b({"U1 1 L1"});
  b.board().checkedExitGrids.clear();
  ASSERT_EQ(b.Cell(0)->IsMatchAtThisExit(&b.board()), 3);
  ASSERT_EQ(b.Cell(2)->IsMatchAtThisExit(&b.board()), 0);
  b.board().checkedExitGrids.clear();
  EXPECT_EQ(b.Cell(2)->IsMatchAtThisExit(&b.board()), 3);
  EXPECT_EQ(b.Indices(b.Cell(2)->checkedGridForMatch), (std::vector<int>{2, 1, 0}));
}

TEST(FloodFillPass, ToleratesRepeatedLinksAndSkipsRemovedCells) {
  MiniBoard b({"U1 1 1 1"});
  // Overlaps reported twice append a cell twice.
  auto& links = b.Cell(1)->gridConnections[0]->connectedGrid;
  links.push_back(links.front());
  links.push_back(links.back());
  b.board().checkedExitGrids.clear();
  EXPECT_EQ(b.Cell(0)->IsMatchAtThisExit(&b.board()), 4);

  Destroy(b.Cell(2)->gameObject());
  b.Step();
  b.board().checkedExitGrids.clear();
  EXPECT_EQ(b.Cell(0)->IsMatchAtThisExit(&b.board()), 2) << "a removed cell still joined the group";
}

}  // namespace
}  // namespace cc::test
