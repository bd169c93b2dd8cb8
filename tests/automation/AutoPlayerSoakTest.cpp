// A long run of the automatic player in the real game: a thousand moves through the pointer, level after
// level. Each time the gate opens the board must be whole: every cell holds one car that names the cell
// back, and no car object is left over or missing.
#include <gtest/gtest.h>

#include <set>

#include "app/App.h"
#include "automation/AutoPlayer.h"
#include "base/Log.h"
#include "board/GridData.h"
#include "board/InputHandler.h"
#include "cars/CarMovement.h"
#include "core/World.h"

namespace cc::test {
namespace {

// Unoptimised and sanitizer builds run about twenty times slower; memory faults show well within a quarter
// of the run, so they play that much.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kMoves = 250;
#else
constexpr int kMoves = 1000;
#endif
// Frames of 1/30 s keep the run short; glides are counted in frames and the physics still steps every
// 0.02 s, so the finger is seen at every cell it reaches.
constexpr float kDt = 1.0f / 30.0f;

int CarObjects() {
  int n = 0;
  for (GameObject* root : world().RootObjects())
    for (CarMovement* c : root->GetComponentsInChildren<CarMovement>()) n += c->IsAlive();
  return n;
}

// An empty string when the board is whole.
std::string BoardProblem() {
  InputHandler* h = InputHandler::instance;
  std::set<const CarMovement*> cars;
  for (size_t i = 0; i < h->gridDatas.size(); ++i) {
    GridData* g = h->gridDatas[i].get();
    if (!g->carOnGrid) return "cell " + std::to_string(i) + " has no car";
    if (g->carOnGrid->referenceGrid.get() != g)
      return "the car of cell " + std::to_string(i) + " names another cell";
    if (!cars.insert(g->carOnGrid.get()).second)
      return "a car stands on two cells, one of them " + std::to_string(i);
  }
  if (CarObjects() != static_cast<int>(h->gridDatas.size()))
    return std::to_string(CarObjects()) + " car objects for " + std::to_string(h->gridDatas.size()) +
           " cells";
  return "";
}

// Counts the chains sent off in the log lines written since the previous Count; counted every frame, no line
// leaves the log's recent window unseen.
struct SentOff {
  uint64_t seen = Log::Total();
  int n = 0;
  void Count() {
    const std::vector<std::string>& lines = Log::Lines();
    const uint64_t first = Log::Total() - lines.size();
    EXPECT_GE(seen, first) << "lines went unseen";
    for (uint64_t i = std::max(seen, first); i < Log::Total(); ++i)
      n += lines[i - first].find(" _ second car Count") != std::string::npos;
    seen = Log::Total();
  }
};

TEST(AutoPlayerSoak, ManyMovesKeepEveryCellHoldingOneCar) {
  Options options;
  options.headless = true;
  options.fresh = true;
  options.autoplay = true;
  options.seed = 90210;
  options.seedGiven = true;
  options.dt = kDt;
  Log::SetQuiet(true);
  App app(options);
  ASSERT_EQ(app.Init(), -1);
  AutoPlayer* player = app.autoPlayer();
  ASSERT_NE(player, nullptr);

  SentOff sentOff;
  bool wasOpen = false;
  int openings = 0;
  const long long frameLimit = static_cast<long long>(kMoves) * 10 / kDt;  // ten seconds a move at most
  for (long long f = 0; player->movesPlayed() < kMoves; ++f) {
    ASSERT_LT(f, frameLimit) << "stuck after " << player->movesPlayed() << " moves";
    ASSERT_TRUE(app.Frame(kDt));
    sentOff.Count();
    const bool open = InputHandler::instance && InputHandler::instance->started() && InputHandler::canControl;
    if (open && !wasOpen) {
      ++openings;
      const std::string problem = BoardProblem();
      ASSERT_EQ(problem, "") << "at the gate's opening " << openings << ", after " << player->movesPlayed()
                             << " moves";
    }
    wasOpen = open;
  }
  // Let the last move play out; every move played was a valid one.
  for (int f = 0; f < 600 && !(InputHandler::canControl && InputHandler::instance); ++f) {
    app.Frame(kDt);
    sentOff.Count();
  }
  EXPECT_EQ(sentOff.n, player->movesPlayed()) << "some chains were refused";
  EXPECT_GE(openings, kMoves);
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace cc::test
