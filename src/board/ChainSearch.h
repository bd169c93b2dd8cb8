// ChainSearch: finds a chain the board would take, from the board as a player sees it (the cells, the
// colour of the car on each, which cells touch, where the exits are) and the goal counters. The automatic
// player plays what it finds; the idle hint shows it.
#pragma once

#include <vector>

namespace cc {

class InputHandler;

namespace ChainSearch {

// What the player sees of one cell.
struct Cell {
  int level = -1;  // the car's colour level; -1 when the cell has no car
  bool exit = false;
  std::vector<int> neighbours;  // cells whose links touch this one's
};

// The board as the player sees it, cells in board order.
std::vector<Cell> Look(const InputHandler& board);
// The chain to play: three or more linked cells of one level with at least one exit among them, as long
// as a bounded search finds, preferring levels that an open goal still asks for (goals[0] any colour,
// goals[N] level N; empty when there are none). Empty when the board has no such chain.
std::vector<int> ChooseChain(const std::vector<Cell>& cells, const std::vector<int>& goals);

}  // namespace ChainSearch
}  // namespace cc
