// Cars on the real level scene: the levels they are created with, where and how they stand, and turning.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/BoardContent.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

// Reads the expected levels straight from board.json, not through the kit, so the two sides of the
// comparison come by separate paths. A failed load is recorded here as a test failure and yields
// an empty list instead of a crash.
std::vector<int> DesignerLevels() {
  std::string error;
  auto board = LoadBoardContent(ContentDir() + "/board.json", error);
  EXPECT_TRUE(board) << error;
  std::vector<int> out;
  if (board)
    for (const CellContent& c : board->cells) out.push_back(c.tutorialLevel);
  return out;
}

// One entry per cell in index order. A cell without a car gives -1 and is not skipped, so later
// entries stay aligned with their cells and the gap shows up in any comparison.
std::vector<int> LevelsOnTheBoard(LevelSceneKit& kit) {
  std::vector<int> out;
  for (int i = 0; i < kit.CellCount(); ++i)
    out.push_back(kit.Car(i) ? static_cast<int>(kit.Car(i)->carLevel) : -1);
  return out;
}

class CarCreation : public testing::TestWithParam<uint64_t> {};

TEST_P(CarCreation, TutorialBoardKeepsTheDesignerLevels) {
  LevelSceneKit kit({.seed = GetParam(), .tutorial = true});
  kit.Step();
  EXPECT_EQ(LevelsOnTheBoard(kit), DesignerLevels());
}

TEST_P(CarCreation, OtherwiseEveryCarGetsARandomLevelFromOneToFive) {
  LevelSceneKit kit({.seed = GetParam(), .tutorial = false});
  kit.Step();
  const std::vector<int> levels = LevelsOnTheBoard(kit);
  // The set drops order and repeats. A level missing from the board removes an element, while a 0,
  // a 6 or the -1 of an empty cell adds one, so either kind of error breaks the equality.
  std::set<int> seen(levels.begin(), levels.end());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5})) << "42 draws should show every level and nothing else";
  EXPECT_NE(levels, DesignerLevels());

  // Adding 1000 keeps this seed apart from the suite's own: 3, 11 and 2026 become 1003, 1011 and
  // 3026.
  LevelSceneKit other({.seed = GetParam() + 1000, .tutorial = false});
  other.Step();
  EXPECT_NE(LevelsOnTheBoard(other), levels) << "another seed deals another board";
}

TEST_P(CarCreation, CarStandsOnItsCellWithTheTemplatesOrientation) {
  LevelSceneKit kit({.seed = GetParam()});
  kit.Step();
  GameObject* tmpl = kit.board().carReference.get();
  for (int i = 0; i < kit.CellCount(); ++i) {
    CarMovement* car = kit.Car(i);
    // Fatal, unlike the checks after it, because they all dereference the car.
    ASSERT_NE(car, nullptr) << "cell " << i;
    const Vector3 cellPos = kit.Cell(i)->gameObject()->position();
    EXPECT_EQ(car->gameObject()->position(), cellPos) << "cell " << i;
    EXPECT_EQ(car->startPosition, cellPos) << "cell " << i;
    EXPECT_EQ(car->gameObject()->rotation(), tmpl->rotation()) << "cell " << i;
    EXPECT_EQ(car->startRotation, tmpl->rotation()) << "cell " << i;
    EXPECT_EQ(car->referenceGrid.get(), kit.Cell(i)) << "cell " << i;
    EXPECT_EQ(car->gameObject()->parent(), tmpl->parent()) << "cell " << i;
    EXPECT_TRUE(car->gameObject()->activeInHierarchy()) << "cell " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CarCreation, testing::Values(3u, 11u, 2026u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// ---- Turning ----------------------------------------------------------------------------------------------

float AngleBetween(Quaternion a, Quaternion b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
  // keeps a rounding excess such as 1.0000001 from turning acos into NaN.
  const float d = std::min(1.0f, std::fabs(Quaternion::Dot(a, b)));
  // The dot product is the cosine of half the angle, so it is doubled and then turned into
  // degrees: a dot of 0.7071 gives 2 x 45 = 90.
  return 2.0f * std::acos(d) * 57.29578f;
}

struct TurnCase {
  std::string name;
  Vector3 toward;  // from the car, in world units
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class CarTurn : public testing::TestWithParam<TurnCase> {
 protected:
  // Turns run before the gate opens (2 s in), so nothing else moves the cars.
  void SetUp() override {
    kit.Step();
    car = kit.Car(CellAt(3, 2));
    at = car->gameObject()->position();
  }
  LevelSceneKit kit;
  CarMovement* car = nullptr;
  Vector3 at;
};

TEST_P(CarTurn, ClosesAFixedShareOfTheGapEachFrameAndSettlesFacingTheTarget) {
  const Vector3 target = at + GetParam().toward;
  const Quaternion goal = Quaternion::LookRotation(GetParam().toward, Vector3::Up());
  const float start = AngleBetween(car->gameObject()->rotation(), goal);
  car->PrepareCarToMove(target);
  // The goal is taken at once; the first share is closed on the next frame: 20 x dt = 1/6 per frame.
  EXPECT_NEAR(AngleBetween(car->gameObject()->rotation(), goal), start, 1e-3f);
  kit.Step();
  // One sixth is closed, so five sixths remain: a gap of 90 degrees would now be 75.
  EXPECT_NEAR(AngleBetween(car->gameObject()->rotation(), goal), start * 5 / 6, 0.05f);
  kit.Step();
  // The share is taken of what is left, not of the first gap: 5/6 x 5/6 = 25/36, or 62.5 of those
  // 90 degrees.
  EXPECT_NEAR(AngleBetween(car->gameObject()->rotation(), goal), start * 25 / 36, 0.05f);
  kit.Step(100);
  const Vector3 f = car->gameObject()->forward();
  EXPECT_GT(Vector3::Dot(f, GetParam().toward.Normalized()), 0.9999f);
}

TEST_P(CarTurn, NewestTargetWins) {
  car->PrepareCarToMove(at + Vector3{-7, 0, 3});
  // Copied before the second call, which puts its own routine into LookAtCoroutine.
  const RoutineHandle first = car->LookAtCoroutine;
  car->PrepareCarToMove(at + GetParam().toward);
  // The older turn has to be stopped, since two running together would each pull the rotation
  // towards their own goal every frame.
  EXPECT_FALSE(kit.world().IsRoutineRunning(first));
  EXPECT_TRUE(kit.world().IsRoutineRunning(car->LookAtCoroutine));
  kit.Step(100);
  EXPECT_GT(Vector3::Dot(car->gameObject()->forward(), GetParam().toward.Normalized()), 0.9999f);
}

TEST_P(CarTurn, TurnTowardItsOwnPositionReturnsToTheStartOrientation) {
  // As if the template stood turned a little: the start orientation is the car's own, not a fixed one.
  car->startRotation = Quaternion::Euler(0, 35, 0);
  car->PrepareCarToMove(at + GetParam().toward);
  kit.Step(100);
  // Proves the car really turned away first; otherwise the return below would pass without any
  // turn.
  ASSERT_GT(AngleBetween(car->gameObject()->rotation(), car->startRotation), 10.0f);
  // A target at the car's own position has no direction to look along, so this call serves as the
  // request to go back to startRotation.
  car->PrepareCarToMove(car->gameObject()->position());
  // With frames of 1/120 s the two waits add up to 200/120 = 1.67 s, which still ends before the
  // gate opens.
  kit.Step(100);
  EXPECT_LT(AngleBetween(car->gameObject()->rotation(), car->startRotation), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Targets, CarTurn,
                         testing::Values(TurnCase{"Right", {9, 0, 0}}, TurnCase{"Left", {-9, 0, 0}},
                                         TurnCase{"DownRight", {9, 0, -9}},
                                         TurnCase{"BehindLeft", {-4, 0, -9}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cc::test
