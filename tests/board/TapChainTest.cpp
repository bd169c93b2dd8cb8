// Chain by tapping on the real level scene: a tap starts the chain, a tap on a linked car of its level
// extends it, a tap on an earlier car trims it, a tap on its last car lets it go as a drag's release would,
// and a tap anywhere else lets it go without ever sending it. Dragging still works.
#include <gtest/gtest.h>

#include "store/SettingsStore.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

// Row 4 of the board: a left exit and three cells of level 1 leading to it; one more level 1 car up at
// row 1, linked to none of them; everything else filler.
constexpr int kE = CellAt(4, 0), kB = CellAt(4, 1), kC = CellAt(4, 2), kD = CellAt(4, 3);
constexpr int kFar = CellAt(1, 3);
constexpr int kFiller = CellAt(0, 5);

class TapChain : public testing::Test {
 protected:
  void SetUp() override {
    kit.WaitSettled();
    std::vector<int> levels = LevelSceneKit::Filler();
    for (int c : {kE, kB, kC, kD, kFar}) levels[c] = 1;
    kit.SetLevels(levels);
    SettingsStore::Current().SetInt("tapToChain", 1);  // the settings panel's switch
    kit.Step();
    ASSERT_TRUE(InputHandler::tapToChain);
  }
  void TearDown() override { InputHandler::tapToChain = false; }

  // A press and a release on the spot, with no move of the pointer.
  void Tap(int cell) {
    const Vector2 p = kit.ScreenOf(cell);
    Input::FeedDown(p.x, p.y);
    kit.Step(2);
    Input::FeedUp();
    kit.Step(2);
  }
  std::vector<int> Chain() { return kit.Indices(kit.board().selectedGrids); }
  int Moves() { return LevelGoalManager::instance->remainingMoves; }

  LevelSceneKit kit;
};

struct TapCase {
  std::string name;
  std::vector<int> taps;
  std::vector<int> chain;    // the chain the taps leave waiting (empty once it was let go)
  std::vector<int> lengths;  // the chain length of every connect sound, in order
  bool sent = false;         // a move was spent and the chain drove off
  bool refused = false;      // the chain was let go and refused
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapChainCases : public TapChain, public testing::WithParamInterface<TapCase> {};

TEST_P(TapChainCases, BehaveAsTheDragWouldAndNeverSendByAccident) {
  const TapCase& c = GetParam();
  const int moves = Moves();
  const uint64_t mark = kit.SoundMark();
  for (int cell : c.taps) Tap(cell);
  std::vector<float> pitches;
  for (int n : c.lengths) pitches.push_back(ConnectPitch(n));
  EXPECT_EQ(kit.ConnectPitchesSince(mark), pitches);
  ASSERT_TRUE(kit.StepUntil([&] { return !kit.board().resolving(); }, 10));
  EXPECT_EQ(Chain(), c.chain);
  EXPECT_EQ(Moves(), moves - (c.sent ? 1 : 0));
  EXPECT_EQ(kit.CountSince(mark, "carHornSound"), c.sent ? 1 : 0) << "the send-off's horn";
  EXPECT_EQ(kit.CountSince(mark, "wrongCarSelectionSound") > 0, c.refused) << "the refusal's buzz";
  if (c.chain.empty()) {
    for (int i = 0; i < kit.CellCount(); ++i) EXPECT_EQ(kit.Cell(i)->indication(), 0) << "cell " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapChainCases,
    testing::Values(
        TapCase{"TheLastCarAgainSendsTheChain", {kD, kC, kB, kE, kE}, {}, {1, 2, 3, 4}, true, false},
        TapCase{"EachLinkedCarExtendsItAndItWaits", {kD, kC, kB}, {kD, kC, kB}, {1, 2, 3}, false, false},
        TapCase{"AnEarlierCarTrimsItBack", {kD, kC, kB, kD}, {kD}, {1, 2, 3, 2, 1}, false, false},
        TapCase{"AShortChainLetGoIsRefused", {kD, kC, kC}, {}, {1, 2}, false, true},
        TapCase{"ACarOfTheLevelThatIsNotLinkedLetsItGo", {kD, kC, kFar}, {}, {1, 2}, false, true},
        TapCase{"AStrayTapNeverSendsAChainThatCouldLeave",
                {kD, kC, kB, kE, kFiller},
                {},
                {1, 2, 3, 4},
                false,
                true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TapChain, ADragStillSendsAChain) {
  const int moves = Moves();
  kit.Chain({kD, kC, kB, kE});
  ASSERT_TRUE(kit.StepUntil([&] { return !kit.board().resolving(); }, 10));
  EXPECT_EQ(Moves(), moves - 1);
}

TEST_F(TapChain, AFingerRestingOnATappedCarDoesNotGrowTheChain) {
  // Held a second on the spot: the probe stays home, so the chain is what the taps made.
  Tap(kD);
  const Vector2 p = kit.ScreenOf(kC);
  Input::FeedDown(p.x, p.y);
  kit.Step(120);
  EXPECT_EQ(Chain(), (std::vector<int>{kD, kC}));
  Input::FeedUp();
  kit.Step(2);
  EXPECT_EQ(Chain(), (std::vector<int>{kD, kC}));
}

}  // namespace
}  // namespace cc::test
