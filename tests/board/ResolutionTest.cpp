// A released chain on the real level scene, at 120 frames a second: the send-off's order and timing, the
// second sequence, the wait before refilling after an upward exit, and refusals.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

constexpr int kFramesPer50ms = 6;  // 0.05 s at 1/120 s a frame

// When things happened to one car, in frames (-1: not yet).
struct CarTimes {
  // Each field is written once, so it holds the first frame its condition was seen, and a value
  // left at -1 proves it never happened.
  int moving = -1, away = -1, released = -1;
};

class Resolution : public testing::Test {
 protected:
  void SetUp() override { kit.WaitSettled(); }

  // Gives the chain's cells level 1 on a filler board, draws it, and watches every car of the board.
  void DrawAndWatch(const std::vector<int>& chain) {
    std::vector<int> levels = LevelSceneKit::Filler();
    for (int c : chain) levels[c] = 1;
    kit.SetLevels(levels);
    for (int i = 0; i < kit.CellCount(); ++i) {
      before.insert(kit.Car(i));
      // Times are filed under the cell a car started on, so a car that drives off or slides into
      // another cell keeps its original index.
      cellOf[kit.Car(i)] = i;
    }
    // Replaces any earlier hook on the kit. A test that needs its own per-frame check as well has
    // to call this one from it.
    kit.each = [this] {
      for (auto& [car, cell] : cellOf) {
        CarTimes& t = times[cell];
        if (t.moving < 0 && car->carIsMoving) t.moving = kit.frame();
        if (t.away < 0 && car->isMovingAway) t.away = kit.frame();
        // Compares with the starting car rather than with null, so a cell emptied and refilled
        // between two looks still counts as released.
        if (t.released < 0 && kit.Cell(cell)->carOnGrid.get() != car) t.released = kit.frame();
      }
      // Old cars sliding down into gaps are in the before set and don't count; only a car absent
      // when the chain was drawn does.
      for (int i = 0; i < kit.CellCount(); ++i)
        if (firstNewCar < 0 && kit.Car(i) && !before.count(kit.Car(i))) firstNewCar = kit.frame();
    };
    kit.Press(chain[0]);
    for (size_t i = 1; i < chain.size(); ++i) kit.Glide(chain[i]);
    ASSERT_EQ(kit.Indices(kit.board().selectedGrids), chain);
  }

  LevelSceneKit kit;
  std::set<CarMovement*> before;
  std::map<CarMovement*, int> cellOf;
  std::map<int, CarTimes> times;
  int firstNewCar = -1;
};

TEST_F(Resolution, ExitCarLeavesFirstTheOthersFollow50msApartAndCellsEmptyOnlyAfterAllPassed) {
  const int a = CellAt(4, 2), b = CellAt(4, 1), exit = CellAt(4, 0);  // ends on a left exit
  DrawAndWatch({a, b, exit});
  const int movesBefore = LevelGoalManager::instance->remainingMoves;
  // Marked after drawing, so the sounds of building the chain stay out of the counts below.
  const size_t mark = kit.SoundMark();
  kit.Release();
  const int release = kit.frame();
  ASSERT_TRUE(kit.StepUntil([&] { return kit.Settled(); }, 10));

  EXPECT_EQ(times[exit].moving, release);
  EXPECT_EQ(times[b].moving, release + kFramesPer50ms);
  // Cars start in reverse drawing order. With a release at frame 300, the exit car moves at 300, b
  // at 306 and a at 312.
  EXPECT_EQ(times[a].moving, release + 2 * kFramesPer50ms);
  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, movesBefore - 1);
  EXPECT_EQ(kit.CountSince(mark, "carHornSound"), 1);
  EXPECT_EQ(kit.CountSince(mark, "carPeelSound"), 1);

  // The latest of the three departures is the earliest frame at which a cell may let go. If they
  // leave at 320, 326 and 332, nothing may be released before 332.
  int lastAway = -1;
  for (int c : {a, b, exit}) lastAway = std::max(lastAway, times[c].away);
  for (int c : {a, b, exit}) {
    EXPECT_GE(times[c].released, lastAway) << "cell " << c << " emptied before every car had passed the exit";
    EXPECT_EQ(times[c].released, times[exit].released) << "the chain's cells are released together";
  }
  // Nobody else moved out.
  for (auto& [cell, t] : times)
    if (cell != a && cell != b && cell != exit) {
      // Checks the away time and not the moving time, because cars that slide down during the
      // refill are moving too.
      EXPECT_EQ(t.away, -1) << "cell " << cell;
    }
}

TEST_F(Resolution, SecondSequenceStartsOnlyAfterTheFirstHasPassedTheExit) {
  // Drawn down onto a lower exit and on to its left: the exit lies inside the chain.
  const int top = CellAt(5, 2), exit = CellAt(6, 2), side = CellAt(6, 1);
  // The exit splits the chain: the exit car and the one drawn before it form the first sequence,
  // the car drawn after it the second.
  DrawAndWatch({top, exit, side});
  kit.Release();
  const int release = kit.frame();
  ASSERT_TRUE(kit.StepUntil([&] { return kit.Settled(); }, 10));

  EXPECT_EQ(times[exit].moving, release);
  EXPECT_EQ(times[top].moving, release + kFramesPer50ms);
  // The second sequence has no fixed start frame; it is bound only to the later of the two
  // departures before it.
  EXPECT_GE(times[side].moving, std::max(times[exit].away, times[top].away));
  EXPECT_TRUE(Log::Contains("2 _ second car Count"));
  // Cells of the first sequence are held as well, until the car of the second one has gone.
  for (int c : {top, exit, side}) EXPECT_GE(times[c].released, times[side].away) << "cell " << c;
}

TEST_F(Resolution, MoveThatEndsTheLevelStillRefillsButKeepsTheGateClosed) {
  const int a = CellAt(4, 2), b = CellAt(4, 1), exit = CellAt(4, 0);
  DrawAndWatch({a, b, exit});
  kit.Release();
  // The goal check of this move ends the level.
  GameManager::instance->gameState = GameManager::GameState::LevelComplete;
  // Waits for the board to finish resolving and not for the gate to open, since here the gate has
  // to stay closed.
  ASSERT_TRUE(kit.StepUntil([&] { return !kit.board().resolving(); }, 10));
  EXPECT_FALSE(InputHandler::canControl);
  for (int i = 0; i < kit.CellCount(); ++i) {
    ASSERT_TRUE(kit.Car(i)) << "cell " << i << " was not refilled";
    // The link must hold both ways: the cell holds the car and the car refers back to that same
    // cell.
    EXPECT_EQ(kit.Car(i)->referenceGrid.get(), kit.Cell(i));
  }
  // One more second of frames, to catch a gate that opens late.
  kit.Step(120);
  EXPECT_FALSE(InputHandler::canControl);
}

struct RefillWaitCase {
  std::string name;
  std::vector<int> chain;  // drawn in this order, ending on its exit
  // 60 frames at 120 a second are the half second of an upward exit; 0 means the first new car
  // appears in the very frame the arrow goes.
  int framesBeforeRefill;  // from the end of the move's goal check (the arrow goes) to the first new car
};

// Lets the test framework print a case by its name in place of its raw bytes.
void PrintTo(const RefillWaitCase& c, std::ostream* os) { *os << c.name; }

class RefillWait : public Resolution, public testing::WithParamInterface<RefillWaitCase> {};

TEST_P(RefillWait, OnlyAnUpwardExitWaitsHalfASecondBeforeRefilling) {
  const RefillWaitCase& c = GetParam();
  DrawAndWatch(c.chain);
  GameObject* arrow = nullptr;
  for (auto& o : kit.Cell(c.chain.back())->arrowObjs)
    if (o->activeSelf()) arrow = o.get();
  ASSERT_NE(arrow, nullptr) << "the exit shows no arrow";
  int arrowGone = -1;
  // Keeps the recording hook, because the assignment below replaces it and without it firstNewCar
  // would stay at -1.
  auto watch = kit.each;
  kit.each = [&] {
    watch();
    if (arrowGone < 0 && !arrow->activeSelf()) arrowGone = kit.frame();
  };
  kit.Release();
  ASSERT_TRUE(kit.StepUntil([&] { return kit.Settled(); }, 10));
  ASSERT_GE(arrowGone, 0);
  // If the arrow goes at frame 500, the first new car is due at 560 for the upper exit and at 500
  // for the other three.
  EXPECT_EQ(firstNewCar - arrowGone, c.framesBeforeRefill);
}

// One exit per side of the board: row 0 is the top, row 6 the bottom, column 0 the left and column
// 5 the right. The last argument turns each name into part of a test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Exits, RefillWait,
    testing::Values(RefillWaitCase{"Upper", {CellAt(2, 1), CellAt(1, 1), CellAt(0, 1)}, 60},
                    RefillWaitCase{"Left", {CellAt(4, 2), CellAt(4, 1), CellAt(4, 0)}, 0},
                    RefillWaitCase{"Right", {CellAt(2, 3), CellAt(2, 4), CellAt(2, 5)}, 0},
                    RefillWaitCase{"Lower", {CellAt(4, 3), CellAt(5, 3), CellAt(6, 3)}, 0}),
    [](const auto& info) { return info.param.name; });

// ---- Refusals -------------------------------------------------------------------------------------------

struct RefusalCase {
  std::string name;
  std::vector<int> chain;  // empty: the press lands beside the board
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public Resolution, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, SpendsNoMoveShakesTheChainAndHandsControlBack) {
  const RefusalCase& c = GetParam();
  // Largest distance of each car from its start position, sampled every frame, since the shake is
  // over by the time the final checks run.
  std::vector<float> furthest(kit.CellCount(), 0);
  if (c.chain.empty()) {
    kit.SetLevels(LevelSceneKit::Filler());
    kit.PressAt({kit.ScreenOf(0).x, 40});
  } else {
    DrawAndWatch(c.chain);
  }
  // Collected once the levels are set, so the pointer comparison at the end shows that no car was
  // swapped or refilled.
  std::vector<CarMovement*> cars;
  for (int i = 0; i < kit.CellCount(); ++i) cars.push_back(kit.Car(i));
  // Drops the recording hook on purpose; this test uses none of its times.
  kit.each = [&] {
    for (int i = 0; i < kit.CellCount(); ++i)
      furthest[i] =
          std::max(furthest[i], Vector3::Distance(cars[i]->gameObject()->position(), cars[i]->startPosition));
  };
  const int movesBefore = LevelGoalManager::instance->remainingMoves;
  const uint64_t mark = kit.SoundMark();
  kit.Release();
  // A refused chain closes the gate at once, while a press that selected nothing leaves it open.
  EXPECT_EQ(InputHandler::canControl, c.chain.empty()) << "the gate during the shake";
  ASSERT_TRUE(kit.StepUntil([&] { return InputHandler::canControl; }, 1));
  // A further quarter second, so that a car still drifting or moving again after the gate opens is
  // caught.
  kit.Step(30);

  EXPECT_EQ(LevelGoalManager::instance->remainingMoves, movesBefore);
  // The whole chain shakes at once and is heard as one buzz.
  EXPECT_EQ(kit.CountSince(mark, "wrongCarSelectionSound"), c.chain.empty() ? 0 : 1);
  for (int i = 0; i < kit.CellCount(); ++i) {
    // With an empty chain this is false for every cell, so the whole board must have stayed still.
    const bool inChain = std::find(c.chain.begin(), c.chain.end(), i) != c.chain.end();
    EXPECT_EQ(kit.Car(i), cars[i]) << "cell " << i << " lost its car";
    // Chain cars lurch one unit. The tolerance allows for the peak falling between two frames.
    EXPECT_NEAR(furthest[i], inChain ? 1.0f : 0.0f, 0.05f) << "cell " << i;
    EXPECT_EQ(cars[i]->gameObject()->position(), cars[i]->startPosition) << "cell " << i;
    EXPECT_EQ(kit.Cell(i)->indication(), 0) << "cell " << i;
  }
}

// One chain reaches an exit but has only two cars, one has three cars but no exit, and the last
// case selects nothing.
INSTANTIATE_TEST_SUITE_P(Chains, Refusal,
                         testing::Values(RefusalCase{"TwoAtAnExit", {CellAt(4, 1), CellAt(4, 0)}},
                                         RefusalCase{"ThreeWithoutAnExit",
                                                     {CellAt(3, 1), CellAt(3, 2), CellAt(3, 3)}},
                                         RefusalCase{"PressBesideTheBoard", {}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cc::test
