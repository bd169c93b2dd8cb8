// Exit routing of a drawn chain: which exit, the two sequences, every car's path, the final points, the
// arrow, and which way the cars face, including what trimming does to them.
#include <gtest/gtest.h>

#include "support/MiniBoard.h"

namespace cc::test {
namespace {

using Cells = std::vector<int>;

std::vector<Cells> Paths(const MiniBoard& b, const std::vector<InputHandler::GridTravelPath>& paths) {
  std::vector<Cells> out;
  for (auto& p : paths) out.push_back(b.Indices(p.gridsPath));
  return out;
}

// Cells are A, B, C, ... in one row; the chain is drawn in that order.
struct RouteCase {
  std::string name;
  std::string row;
  int exit;  // -1: none
  // With an exit, both sequences run from the cell farthest from it to the exit itself; second
  // stays empty when the exit is at an end of the chain.
  Cells first, second;
  bool reversed;
  // One path per cell of the sequence, from that cell to the exit, so the paths shrink by one: {0,
  // 1, 2}, {1, 2}, {2}.
  std::vector<Cells> firstPaths, secondPaths;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class Routing : public testing::TestWithParam<RouteCase> {};

TEST_P(Routing, ChoosesTheExitSplitsTheChainAndWorksOutEveryPath) {
  const RouteCase& c = GetParam();
  MiniBoard b({c.row});
  Cells chain;
  for (int i = 0; i < b.CellCount(); ++i) chain.push_back(i);
  b.Draw(chain);

  InputHandler& h = b.board();
  EXPECT_EQ(h.exitTarget.IsSet() ? b.IndexOf(h.exitTarget.get()) : -1, c.exit);
  EXPECT_EQ(b.Indices(h.firstExitCarSequence), c.first);
  EXPECT_EQ(b.Indices(h.secondExitCarSequence), c.second);
  EXPECT_EQ(h.isSequenceRevesed, c.reversed);
  if (c.exit >= 0) {
    EXPECT_EQ(Paths(b, h.firstSequencePaths), c.firstPaths);
    EXPECT_EQ(Paths(b, h.secondSequencePaths), c.secondPaths);
    EXPECT_EQ(b.ArrowsShown(), Cells{c.exit});
    const GridData* e = b.Cell(c.exit);
    // ArrowsShown tells the cell but not which arrow. The exit kinds of gridType start at 1, hence
    // the offset into arrowObjs.
    EXPECT_TRUE(e->arrowObjs[static_cast<int>(e->gridType) - 1]->activeSelf()) << "the arrow of another kind";
  } else {
    EXPECT_EQ(b.ArrowsShown(), Cells{});
  }
}

// The exit is chosen in this order: the last cell of the chain, the first cell, then the inner
// exit nearest the start. In ExitInside the exits are 1 and 3 and neither end is one, so 1 is
// taken: 0 and 1 form the first sequence, and the rest runs back from the far end as 4, 3, 2, 1.
// NoExit also turns the order round, yet the reversed flag stays false.
INSTANTIATE_TEST_SUITE_P(
    Chains, Routing,
    testing::Values(
        RouteCase{"EndsOnTheExit", "1 1 U1", 2, {0, 1, 2}, {}, false, {{0, 1, 2}, {1, 2}, {2}}, {}},
        RouteCase{"StartsOnTheExit", "U1 1 1", 0, {2, 1, 0}, {}, true, {{2, 1, 0}, {1, 0}, {0}}, {}},
        RouteCase{"ExitsAtBothEnds", "U1 1 U1", 2, {0, 1, 2}, {}, false, {{0, 1, 2}, {1, 2}, {2}}, {}},
        RouteCase{"ExitInside",
                  "1 U1 1 U1 1",
                  1,
                  {0, 1},
                  {4, 3, 2, 1},
                  false,
                  {{0, 1}, {1}},
                  {{4, 3, 2, 1}, {3, 2, 1}, {2, 1}, {1}}},
        RouteCase{"EndExitBeatsInnerExit",
                  "1 U1 1 U1",
                  3,
                  {0, 1, 2, 3},
                  {},
                  false,
                  {{0, 1, 2, 3}, {1, 2, 3}, {2, 3}, {3}},
                  {}},
        RouteCase{"StartExitBeatsInnerExit",
                  "U1 1 U1 1",
                  0,
                  {3, 2, 1, 0},
                  {},
                  true,
                  {{3, 2, 1, 0}, {2, 1, 0}, {1, 0}, {0}},
                  {}},
        RouteCase{"InnerExitNearestTheStart",
                  "1 1 U1 U1 1",
                  2,
                  {0, 1, 2},
                  {4, 3, 2},
                  false,
                  {{0, 1, 2}, {1, 2}, {2}},
                  {{4, 3, 2}, {3, 2}, {2}}},
        RouteCase{"NoExit", "1 1 1", -1, {2, 1, 0}, {}, false, {}, {}}),
    [](const auto& info) { return info.param.name; });

struct FinalCase {
  std::string name;
  char kind;
  Vector3 final1, final2;
};

void PrintTo(const FinalCase& c, std::ostream* os) { *os << c.name; }

class FinalPoints : public testing::TestWithParam<FinalCase> {};

// The exit is the third cell of a column, at x = 18, z = -9.
TEST_P(FinalPoints, ReplaceOneCoordinateOfTheExitsPosition) {
  const FinalCase& c = GetParam();
  // Cells lie 9 units apart, which puts column 2 of row 1 at 18 and -9. Neither is zero, so a
  // coordinate that was cleared instead of kept would show.
  MiniBoard b({"2 2 2", "1 1 " + std::string(1, c.kind) + "1"});
  b.Draw({3, 4, 5});
  EXPECT_EQ(b.board().finalPosition1, c.final1);
  EXPECT_EQ(b.board().finalPosition2, c.final2);
}

// Upper and lower exits keep x and replace z; right and left exits keep z and replace x. The
// second point lies farther out in the same direction.
INSTANTIATE_TEST_SUITE_P(ExitKinds, FinalPoints,
                         testing::Values(FinalCase{"Upper", 'U', {18, 0, 30}, {18, 0, 100}},
                                         FinalCase{"Lower", 'D', {18, 0, -30}, {18, 0, -100}},
                                         FinalCase{"Right", 'R', {25, 0, -9}, {50, 0, -9}},
                                         FinalCase{"Left", 'L', {-25, 0, -9}, {-50, 0, -9}}),
                         [](const auto& info) { return info.param.name; });

// ---- Trims and facing ---------------------------------------------------------------------------------

float Facing(MiniBoard& b, int car, Vector3 target) {
  // The result is the cosine of the angle between the car's forward and the target, so the tests'
  // limit of 0.999 allows about 2.6 degrees. The target must not be the car's own position, which
  // gives no direction.
  Vector3 to = target - b.Car(car)->gameObject()->position();
  return Vector3::Dot(b.Car(car)->gameObject()->forward(), to.Normalized());
}

TEST(RoutingTrims, ThirdCellShowsTheArrowAndTrimmingBackToTwoHidesIt) {
  MiniBoard b({"U1 1 1"});
  b.Draw({0, 1});
  EXPECT_EQ(b.IndexOf(b.board().exitTarget.get()), 0) << "a chain of two is routed all the same";
  EXPECT_EQ(b.ArrowsShown(), Cells{});
  b.board().ConnectGrid(b.Cell(2));
  EXPECT_EQ(b.ArrowsShown(), Cells{0});
  // Touching a cell already in the chain drops the cells after it, leaving 0 and 1. The exit is
  // still in the chain, but the arrow needs three cells.
  b.TouchAgain(1);
  EXPECT_EQ(b.Indices(b.board().selectedGrids), (Cells{0, 1}));
  EXPECT_EQ(b.ArrowsShown(), Cells{});
}

TEST(RoutingTrims, TrimmedToASingleExitCellItsCarFacesTheFirstFinalPoint) {
  MiniBoard b({"L1 1 R1"});
  b.Draw({0, 1, 2});
  b.Step(120);
  // The exit at the end, cell 2, wins over cell 0, so car 0 first looks right. After the trim its
  // target is at x -25, which takes a half turn; a car left as it was would fail.
  ASSERT_GT(Facing(b, 0, b.Cell(1)->gameObject()->position()), 0.999f);
  ASSERT_EQ(b.ArrowsShown(), Cells{2});

  b.TouchAgain(0);
  b.Step(120);
  EXPECT_EQ(b.Indices(b.board().selectedGrids), Cells{0});
  EXPECT_EQ(b.IndexOf(b.board().exitTarget.get()), 0);
  EXPECT_EQ(b.board().finalPosition1, (Vector3{-25, 0, 0}));
  EXPECT_GT(Facing(b, 0, b.board().finalPosition1), 0.999f);
  EXPECT_EQ(b.ArrowsShown(), Cells{});
}

TEST(RoutingTrims, ChainWithoutExitShowsNoArrowAndItsCarsFaceAlongIt) {
  // A bend: 0 -> 1 to the right, 1 -> 2 downwards; an exit of another level stands by.
  MiniBoard b({"1 1 U2", ". 1 ."});
  // Gaps get no index, so the cell below 1 is 3 and not 4.
  b.Draw({0, 1, 3});
  b.Step(120);
  EXPECT_FALSE(b.board().exitTarget.IsSet());
  EXPECT_EQ(b.ArrowsShown(), Cells{});
  EXPECT_GT(Facing(b, 0, b.Cell(1)->gameObject()->position()), 0.999f);
  EXPECT_GT(Facing(b, 1, b.Cell(3)->gameObject()->position()), 0.999f);
}

TEST(RoutingTrims, TurnsEveryCarTowardTheNextCellOfItsPath) {
  // Exit inside: the first sequence faces towards the exit, the second back along the chain to it, and
  // the exit car towards the board's edge.
  MiniBoard b({"1 U1 1 1"});
  b.Draw({0, 1, 2, 3});
  b.Step(120);
  // Cell 1 is the exit, so the sequences are 0, 1 and 3, 2, 1. Car 1 belongs to both and looks at
  // the final point rather than at a neighbour.
  EXPECT_GT(Facing(b, 0, b.Cell(1)->gameObject()->position()), 0.999f);
  EXPECT_GT(Facing(b, 1, b.board().finalPosition1), 0.999f);
  EXPECT_GT(Facing(b, 2, b.Cell(1)->gameObject()->position()), 0.999f);
  EXPECT_GT(Facing(b, 3, b.Cell(2)->gameObject()->position()), 0.999f);
}

}  // namespace
}  // namespace cc::test
