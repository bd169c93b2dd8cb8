/*
 * Searches for a long chain with an exit in it. Look turns the board into plain cells that name
 * their neighbours by index, and ChooseChain works on those alone: it gathers the linked cells of
 * one level around an exit, has Search walk paths through that group, and scores the longest path
 * found against the goals. The best score over the groups decides.
 */
#include "board/ChainSearch.h"

#include <algorithm>
#include <unordered_map>

#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"

namespace cc::ChainSearch {

namespace {
// Steps of the chain search per decision: boards are small, but one large group must not stall a frame.
constexpr int kSearchBudget = 6000;

// Depth-first search within one group. It refers to the caller's cells and inGroup, which must
// outlive it, and its budget is shared by all start cells of the group.
struct Search {
  const std::vector<Cell>& cells;
  const std::vector<char>& inGroup;
  std::vector<int> path, best;
  std::vector<char> onPath;
  int exitsOnPath = 0;
  int budget = kSearchBudget;
  size_t groupSize = 0;

  void Extend(int cell) {
    // A path over the whole group cannot be beaten, so the search ends there as well as when the
    // budget runs out.
    if (budget-- <= 0 || best.size() == groupSize) return;
    path.push_back(cell);
    onPath[cell] = 1;
    if (cells[cell].exit) ++exitsOnPath;
    if (exitsOnPath > 0 && path.size() >= 3 && path.size() > best.size()) best = path;
    for (int next : cells[cell].neighbours)
      if (inGroup[next] && !onPath[next]) Extend(next);
    // Undoes this cell's changes, so the next branch starts from the same path.
    if (cells[cell].exit) --exitsOnPath;
    onPath[cell] = 0;
    path.pop_back();
  }
};

}  // namespace

std::vector<Cell> Look(const InputHandler& board) {
  std::unordered_map<const GridData*, int> indexOf;
  for (size_t i = 0; i < board.gridDatas.size(); ++i) indexOf[board.gridDatas[i].get()] = static_cast<int>(i);
  std::vector<Cell> cells(board.gridDatas.size());
  for (size_t i = 0; i < board.gridDatas.size(); ++i) {
    const GridData* g = board.gridDatas[i].get();
    Cell& c = cells[i];
    c.exit = g->IsExit();
    if (g->carOnGrid) c.level = static_cast<int>(g->carOnGrid->carLevel);
    for (const auto& link : g->gridConnections) {
      if (!link) continue;
      for (const auto& other : link->connectedGrid) {
        auto it = other ? indexOf.find(other.get()) : indexOf.end();
        // Drops cells that are not on this board and links back to the cell itself; the check
        // below lists a neighbour once even if several links reach it.
        if (it == indexOf.end() || it->second == static_cast<int>(i)) continue;
        if (std::find(c.neighbours.begin(), c.neighbours.end(), it->second) == c.neighbours.end())
          c.neighbours.push_back(it->second);
      }
    }
  }
  return cells;
}

std::vector<int> ChooseChain(const std::vector<Cell>& cells, const std::vector<int>& goals) {
  const int n = static_cast<int>(cells.size());
  std::vector<int> group(n, -1);
  std::vector<int> best;
  int bestScore = -1;
  int groups = 0;
  for (int e = 0; e < n; ++e) {
    // An exit already in a group is skipped, so a group with two exits is searched once.
    if (!cells[e].exit || cells[e].level < 0 || group[e] >= 0) continue;
    // The exit's group: every cell of its level reachable through links.
    const int level = cells[e].level;
    std::vector<int> members{e};
    group[e] = groups;
    // members grows while it is walked, hence the index: push_back could invalidate iterators.
    for (size_t k = 0; k < members.size(); ++k)
      for (int next : cells[members[k]].neighbours)
        if (group[next] < 0 && cells[next].level == level) {
          group[next] = groups;
          members.push_back(next);
        }
    ++groups;
    if (members.size() < 3) continue;

    std::vector<char> inGroup(n, 0);
    for (int m : members) inGroup[m] = 1;
    Search search{cells, inGroup, {}, {}, std::vector<char>(n, 0)};
    search.groupSize = members.size();
    // Exits first: a path from an exit is valid from its first cell on.
    std::stable_partition(members.begin(), members.end(), [&](int m) { return cells[m].exit; });
    for (int start : members) search.Extend(start);
    if (search.best.empty()) continue;

    int bonus = 0;
    if (level < static_cast<int>(goals.size()) && goals[level] > 0)
      bonus = 1000;
    else if (!goals.empty() && goals[0] > 0)
      bonus = 500;
    // The bonus outweighs length on boards of fewer than 500 cells: five cars for an open goal
    // score 1005, nine that serve none score 9. On a tie the earlier group stays.
    const int score = bonus + static_cast<int>(search.best.size());
    if (score > bestScore) {
      bestScore = score;
      best = search.best;
    }
  }
  return best;
}

}  // namespace cc::ChainSearch
