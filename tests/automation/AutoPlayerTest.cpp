// The automatic player's choice of chain on boards as it sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "automation/AutoPlayer.h"

namespace cc::test {
namespace {

// Rows of tokens as on the hand-built boards: a level digit, "U2" for an exit, "." for no cell; cells touch
// the cells beside them.
std::vector<AutoPlayer::Cell> Board(const std::vector<std::string>& rows) {
  // Works in two passes, because a cell can list its right and lower neighbours only once these
  // have numbers. The first pass numbers the cells in reading order and keeps -1 for a gap; the
  // second links them. Rows {"U1 1 2", "2 2 1"} give {{0, 1, 2}, {3, 4, 5}}, and cell 0 gets the
  // neighbours 1 and 3.
  std::vector<std::vector<int>> at;
  std::vector<AutoPlayer::Cell> cells;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    std::string t;
    std::vector<int> line;
    while (in >> t) {
      if (t == ".") {
        line.push_back(-1);
        continue;
      }
      line.push_back(static_cast<int>(cells.size()));
      // The level is the last character alone, so a board can hold levels of one digit only; a
      // longer token marks an exit, as "U2" is an exit of level 2.
      cells.push_back({t.back() - '0', t.size() > 1, {}});
    }
    at.push_back(line);
  }
  // Gives -1 past the last row and past the end of a row, so border cells and rows of unequal
  // length need no special case.
  auto cell = [&](size_t r, size_t c) { return r < at.size() && c < at[r].size() ? at[r][c] : -1; };
  for (size_t r = 0; r < at.size(); ++r)
    for (size_t c = 0; c < at[r].size(); ++c) {
      if (at[r][c] < 0) continue;
      for (int n : {r > 0 ? cell(r - 1, c) : -1, c > 0 ? cell(r, c - 1) : -1, cell(r, c + 1), cell(r + 1, c)})
        if (n >= 0) cells[at[r][c]].neighbours.push_back(n);
    }
  return cells;
}

// What makes a chain playable: three or more distinct touching cells of one level, one of them an exit.
::testing::AssertionResult Playable(const std::vector<AutoPlayer::Cell>& cells,
                                    const std::vector<int>& chain) {
  // Must come first: the checks below read chain[0], which an empty chain does not have.
  if (chain.size() < 3) return ::testing::AssertionFailure() << "only " << chain.size() << " cells";
  if (std::set<int>(chain.begin(), chain.end()).size() != chain.size())
    return ::testing::AssertionFailure() << "a cell twice";
  bool exit = false;
  for (size_t i = 0; i < chain.size(); ++i) {
    const AutoPlayer::Cell& c = cells[chain[i]];
    exit |= c.exit;
    if (c.level != cells[chain[0]].level) return ::testing::AssertionFailure() << "two levels";
    // Compares each cell with the one before it, so the order of the chain counts and not just its
    // set of cells.
    if (i > 0 && std::find(c.neighbours.begin(), c.neighbours.end(), chain[i - 1]) == c.neighbours.end())
      return ::testing::AssertionFailure()
             << "cells " << chain[i - 1] << " and " << chain[i] << " do not touch";
  }
  if (!exit) return ::testing::AssertionFailure() << "no exit";
  return ::testing::AssertionSuccess();
}

struct ChoiceCase {
  std::string name;
  std::vector<std::string> rows;
  // Indexed by level, with entry 0 for a goal of any colour; only a positive entry is open, and an
  // empty list means no goals.
  std::vector<int> goals;
  int level;   // the chosen chain's level; -1: no chain
  int length;  // its length
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChainChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChainChoice, PlaysTheLongestPlayableChainPreferringOpenGoals) {
  const ChoiceCase& c = GetParam();
  const auto cells = Board(c.rows);
  const std::vector<int> chain = AutoPlayer::ChooseChain(cells, c.goals);
  if (c.level < 0) {
    EXPECT_TRUE(chain.empty());
    return;
  }
  // Only level and length are compared below, since several chains can be equally good. The
  // assertion also stops an empty chain from reaching chain[0].
  ASSERT_TRUE(Playable(cells, chain));
  EXPECT_EQ(cells[chain[0]].level, c.level);
  EXPECT_EQ(static_cast<int>(chain.size()), c.length);
}

// The snake visits cells 0, 1, 2, 5, 8, 7, 6, which is all seven of level 1.
INSTANTIATE_TEST_SUITE_P(
    Boards, ChainChoice,
    testing::Values(ChoiceCase{"NoGroupOfThreeAtAnExit", {"U1 1 2", "2 2 1"}, {}, -1, 0},
                    ChoiceCase{"GroupAwayFromEveryExit", {"1 1 1", "U2 2 3"}, {}, -1, 0},
                    ChoiceCase{"Longest", {"U1 1 1 1", "U2 2 2 3"}, {}, 1, 4},
                    ChoiceCase{"OpenGoalOverLength", {"U1 1 1 1", "U2 2 2 3"}, {0, 0, 5, 0, 0, 0}, 2, 3},
                    ChoiceCase{"MetGoalIsNoReason", {"U1 1 1 1", "U2 2 2 3"}, {0, 0, -2, 0, 0, 0}, 1, 4},
                    ChoiceCase{
                        "AnyColourGoalKeepsLength", {"U1 1 1 1", "U2 2 2 3"}, {6, 0, 0, 0, 0, 0}, 1, 4},
                    ChoiceCase{"SnakeThroughTheGroup", {"U1 1 1", "2 2 1", "1 1 1"}, {}, 1, 7},
                    ChoiceCase{"ExitInTheMiddle", {"1 1 U1 1 1"}, {}, 1, 5}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cc::test
