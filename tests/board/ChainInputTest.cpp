// The chain under the finger on the real level scene: growing onto touching cars of the chain's level,
// trimming back when the finger returns, what the rule ignores, the probe's reach, and the closed gate (a
// chain held while the gate closes or a panel covers the board is dropped).
#include <gtest/gtest.h>

#include "board/BoardCover.h"
#include "board/ConnectLine.h"
#include "support/InputGateForTests.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

// Row 3 of the board (z = 0): four cells of level 1 in a line, everything around them filler.
constexpr int kA = CellAt(3, 1), kB = CellAt(3, 2), kC = CellAt(3, 3), kD = CellAt(3, 4);

class ChainInput : public testing::Test {
 protected:
  void SetUp() override {
    kit.WaitSettled();
    std::vector<int> levels = LevelSceneKit::Filler();
    for (int c : {kA, kB, kC, kD}) levels[c] = 1;
    kit.SetLevels(levels);
  }
  std::vector<int> Chain() { return kit.Indices(kit.board().selectedGrids); }
  Vector3 Pos(int cell) { return kit.Cell(cell)->gameObject()->position(); }
  Vector3 ProbePos(int cell) { return kit.Cell(cell)->collisionSphere->position(); }
  LineRenderer* Segment(int cell) { return kit.Cell(cell)->connectLine->lineRenderer.get(); }

  LevelSceneKit kit;
};

TEST_F(ChainInput, GrowsOntoEachTouchingCarOfTheSameLevelAndDrawsOneLine) {
  const size_t mark = kit.SoundMark();
  kit.Press(kA);
  kit.Glide(kB);
  kit.Glide(kC);

  EXPECT_EQ(Chain(), (std::vector<int>{kA, kB, kC}));
  EXPECT_EQ(kit.ConnectPitchesSince(mark),
            (std::vector<float>{ConnectPitch(1), ConnectPitch(2), ConnectPitch(3)}));
  for (int i = 0; i < kit.CellCount(); ++i) {
    const bool inChain = i == kA || i == kB || i == kC;
    EXPECT_EQ(kit.Cell(i)->indication(), inChain ? 1 : 0) << "cell " << i;
    EXPECT_EQ(Segment(i)->enabled(), inChain) << "cell " << i;
  }
  // Each segment ends on the next cell's centre; the last one on the finger, which rests on C.
  const Vector3 offset = kit.Cell(kA)->connectLine->offset;
  EXPECT_LT(Vector3::Distance(Segment(kA)->GetPosition(0), Pos(kA) + offset), 1e-3f);
  EXPECT_LT(Vector3::Distance(Segment(kA)->GetPosition(1), Pos(kB) + offset), 1e-3f);
  EXPECT_LT(Vector3::Distance(Segment(kB)->GetPosition(1), Pos(kC) + offset), 1e-3f);
  EXPECT_LT(Vector3::Distance(Segment(kC)->GetPosition(1), Pos(kC) + offset), 0.5f);
  // In the chain's colour.
  const Color level1 = kit.Cell(kA)->connectLine->carColors[1].ToColor();
  for (int c : {kA, kB, kC}) EXPECT_EQ(Segment(c)->startColor, level1);
}

struct TrimCase {
  std::string name;
  int backTo;
  std::vector<int> chain;
  std::vector<int> soundLengths;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class ChainTrim : public ChainInput, public testing::WithParamInterface<TrimCase> {};

TEST_P(ChainTrim, RemovesEveryLaterCellWithOneSoundEachAtTheShorterLength) {
  const TrimCase& c = GetParam();
  kit.Press(kA);
  for (int cell : {kB, kC, kD}) kit.Glide(cell);
  ASSERT_EQ(Chain(), (std::vector<int>{kA, kB, kC, kD}));

  const size_t mark = kit.SoundMark();
  kit.Glide(c.backTo);
  EXPECT_EQ(Chain(), c.chain);
  std::vector<float> pitches;
  for (int n : c.soundLengths) pitches.push_back(ConnectPitch(n));
  EXPECT_EQ(kit.ConnectPitchesSince(mark), pitches);
  for (int cell : {kA, kB, kC, kD}) {
    if (std::find(c.chain.begin(), c.chain.end(), cell) != c.chain.end()) continue;
    EXPECT_EQ(kit.Cell(cell)->indication(), 0) << "trimmed cell " << cell;
    EXPECT_FALSE(Segment(cell)->enabled()) << "trimmed cell " << cell;
    EXPECT_LT(kit.Cell(cell)->collisionSphere->localPosition().Magnitude(), 1e-4f) << "trimmed cell " << cell;
  }

  // A trimmed cell can join again.
  const int next = c.chain.back() + 1;
  kit.Glide(next);
  std::vector<int> regrown = c.chain;
  regrown.push_back(next);
  EXPECT_EQ(Chain(), regrown);
}

INSTANTIATE_TEST_SUITE_P(BackOntoAnEarlierCell, ChainTrim,
                         testing::Values(TrimCase{"SecondToLast", kC, {kA, kB, kC}, {3}},
                                         TrimCase{"Second", kB, {kA, kB}, {3, 2}},
                                         TrimCase{"First", kA, {kA}, {3, 2, 1}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChainInput, IgnoresOtherLevelsEmptyCellsAndTheLastCellAgain) {
  const int otherLevel = CellAt(4, 1);  // below A
  const int empty = CellAt(2, 1);       // above A
  kit.Car(otherLevel)->SetLevel(CarMovement::CarsLevel::L2);
  CarMovement* gone = kit.Car(empty);
  gone->OnEmptyGrid();
  Destroy(gone->gameObject());
  kit.Step();

  kit.Press(kA);
  const size_t mark = kit.SoundMark();
  kit.Glide(otherLevel);
  EXPECT_EQ(Chain(), (std::vector<int>{kA}));
  kit.Glide(empty);
  EXPECT_EQ(Chain(), (std::vector<int>{kA}));
  EXPECT_EQ(kit.ConnectPitchesSince(mark), std::vector<float>{});
  EXPECT_EQ(kit.Cell(otherLevel)->indication(), 0);
  EXPECT_EQ(kit.Cell(empty)->indication(), 0);

  kit.Glide(kB);
  ASSERT_EQ(Chain(), (std::vector<int>{kA, kB}));
  const size_t mark2 = kit.SoundMark();
  kit.board().ConnectGrid(kit.Cell(kB));
  EXPECT_EQ(Chain(), (std::vector<int>{kA, kB}));
  EXPECT_EQ(kit.ConnectPitchesSince(mark2), std::vector<float>{});
  // Nothing was trimmed either.
  EXPECT_EQ(kit.Cell(kA)->indication(), 1);
  EXPECT_EQ(kit.Cell(kB)->indication(), 1);
}

struct ReachCase {
  std::string name;
  Vector2 offset;  // finger, in world x and z from the pressed cell's centre (on the screen, where a finger
                   // can be)
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class ProbeReach : public ChainInput, public testing::WithParamInterface<ReachCase> {};

TEST_P(ProbeReach, FollowsTheFingerUpToItsReachFromTheLastCell) {
  const ReachCase& c = GetParam();
  const Vector3 centre = Pos(kA);
  kit.Press(kA);
  kit.GlideTo(kit.ScreenOfWorld(centre + Vector3{c.offset.x, 0, c.offset.y}));
  ASSERT_EQ(Chain(), (std::vector<int>{kA})) << "the finger crossed a cell of the chain's level";

  const Vector3 d = ProbePos(kA) - centre;
  if (c.offset.Length() < InputHandler::kProbeReach) {
    EXPECT_NEAR(d.x, c.offset.x, 0.05f);
    EXPECT_NEAR(d.z, c.offset.y, 0.05f);
  } else {
    EXPECT_NEAR(d.Magnitude(), InputHandler::kProbeReach, 1e-3f);
    const float along = (d.x * c.offset.x + d.z * c.offset.y) / (d.Magnitude() * c.offset.Length());
    EXPECT_GT(along, 0.999f);
  }
}

INSTANTIATE_TEST_SUITE_P(Fingers, ProbeReach,
                         testing::Values(ReachCase{"Near", {4, 0}}, ReachCase{"NearDiagonal", {-5, 5}},
                                         ReachCase{"FarLeft", {-40, 0}}, ReachCase{"FarUp", {0, 30}},
                                         ReachCase{"FarDownRight", {25, -25}},
                                         ReachCase{"OffTheBoard", {-15, 70}}),
                         [](const auto& info) { return info.param.name; });

struct PassCase {
  std::string name;
  Vector2 to;  // where the finger stops, in world x and z from the pressed cell's centre
  bool joins;  // whether the cell beside (9 along x) or diagonal (9, 9) joins
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class FingerPass : public ChainInput, public testing::WithParamInterface<PassCase> {};

// A quick finger does not land on a car's centre: passing within about 40 % of the cell pitch of it adds
// the car, and a diagonal cell never joins whichever way the finger goes.
TEST_P(FingerPass, AddsTheCarsItPassesCloseByButNeverADiagonalOne) {
  const PassCase& c = GetParam();
  std::vector<int> levels(kit.CellCount(), -1);
  levels[CellAt(2, 2)] = levels[CellAt(4, 2)] = 1;  // the diagonal cells match too
  kit.SetLevels(levels);
  const Vector3 centre = Pos(kA);
  ASSERT_LT(Vector3::Distance(Pos(CellAt(2, 2)), centre + Vector3{9, 0, 9}), 1e-3f);
  kit.Press(kA);
  kit.GlideTo(kit.ScreenOfWorld(centre + Vector3{c.to.x, 0, c.to.y}));
  const std::vector<int> chain = Chain();
  EXPECT_EQ(chain.size() > 1, c.joins) << "chain of " << chain.size();
}

INSTANTIATE_TEST_SUITE_P(Fingers, FingerPass,
                         testing::Values(PassCase{"BesideByAFifth", {9, 1.7f}, true},
                                         PassCase{"BesideByAThird", {9, -3.0f}, true},
                                         PassCase{"PastTheCarByAThird", {14, 3.0f}, true},
                                         PassCase{"BesideByHalf", {9, 4.5f}, false},
                                         PassCase{"OntoTheDiagonal", {9, 9}, false},
                                         PassCase{"PastTheDiagonal", {20, 20}, false},
                                         PassCase{"CloseToTheDiagonal", {7.5f, 7.5f}, false}),
                         [](const auto& info) { return info.param.name; });

// What shuts the finger out mid-chain: the gate (the tutorial holds it between steps) or a panel over the
// board.
struct ShutCase {
  std::string name;
  std::function<std::function<void()>(LevelSceneKit&)> shut;  // shuts the board out; returns what reopens it
};

void PrintTo(const ShutCase& c, std::ostream* os) { *os << c.name; }

class ChainShutOut : public ChainInput, public testing::WithParamInterface<ShutCase> {};

TEST_P(ChainShutOut, DropsTheHeldChainSoTheNextPressLightsOnlyItsOwnCell) {
  kit.Press(kA);
  kit.Glide(kB);
  ASSERT_EQ(Chain(), (std::vector<int>{kA, kB}));
  const int moves = LevelGoalManager::instance->remainingMoves;
  std::function<void()> reopen = GetParam().shut(kit);
  kit.Step(3);
  kit.Release();  // lifted while shut out: the board never reads this release
  reopen();
  kit.Step();
  EXPECT_TRUE(Chain().empty());
  for (int c : {kA, kB}) EXPECT_EQ(kit.Cell(c)->indication(), 0) << "cell " << c << " stayed lit";

  kit.Press(kD);
  EXPECT_EQ(Chain(), std::vector<int>{kD});
  for (int i = 0; i < kit.CellCount(); ++i)
    EXPECT_EQ(kit.Cell(i)->indication(), i == kD ? 1 : 0) << "cell " << i;
  kit.Release();
  kit.Step(60);
  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, moves);
}

INSTANTIATE_TEST_SUITE_P(MidChain, ChainShutOut,
                         testing::Values(ShutCase{"GateCloses",
                                                  [](LevelSceneKit&) {
                                                    InputGateForTests::Set(false);
                                                    return std::function<void()>(
                                                        [] { InputGateForTests::Set(true); });
                                                  }},
                                         ShutCase{"PanelCovers",
                                                  [](LevelSceneKit& kit) {
                                                    GameObject* panel = kit.world().CreateObject("panel");
                                                    panel->AddComponent<BoardCover>();
                                                    return std::function<void()>(
                                                        [panel] { panel->SetActive(false); });
                                                  }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChainInput, ClosedGateIgnoresPressDragAndRelease) {
  InputGateForTests::Set(false);
  const size_t mark = kit.SoundMark();
  const Vector3 carAt = kit.Car(kA)->gameObject()->position();
  kit.Chain({kA, kB, kC});
  kit.Step(60);

  EXPECT_TRUE(Chain().empty());
  EXPECT_EQ(kit.ConnectPitchesSince(mark), std::vector<float>{});
  EXPECT_FALSE(kit.board().resolving());
  EXPECT_FALSE(InputHandler::canControl) << "a resolution ran and reopened the gate";
  EXPECT_EQ(kit.Cell(kA)->indication(), 0);
  EXPECT_EQ(kit.Car(kA)->gameObject()->position(), carAt);
}

}  // namespace
}  // namespace cc::test
