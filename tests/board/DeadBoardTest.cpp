// The dead-board check: a board with a move is left alone; a board without one is covered by clouds, dealt
// anew and uncovered once its cars have driven to their new cells; a board on which dealing cannot help
// gets a move dealt into it, or is left as it is when no three cells at an exit are linked at all.
#include <gtest/gtest.h>

#include <map>

#include "level/UIManager.h"
#include "support/LevelSceneKit.h"
#include "support/MiniBoard.h"

namespace cc::test {
namespace {

// A fresh pass over the exits, the way the check makes one.
template <class Kit>
bool MoveExists(Kit& kit) {
  // The set belongs to the board and outlasts a pass, so it is emptied before the exits are asked
  // again. A result of three or more at any exit counts as a move.
  kit.board().checkedExitGrids.clear();
  for (auto& e : kit.board().exitGridsRef)
    if (e->IsMatchAtThisExit(&kit.board()) >= 3) return true;
  return false;
}

int CountLog(const std::string& text) {
  int n = 0;
  // Adds one for each line that holds the text, however often it occurs there.
  for (const std::string& line : Log::Lines()) n += line.find(text) != std::string::npos;
  return n;
}

class DeadBoard : public testing::Test {
 protected:
  void SetUp() override {
    kit.WaitSettled();
    clouds = UIManager::instance->cloudAnim.get();
    cloudsBefore = clouds->history().size();
  }
  std::vector<std::string> CloudClips() {
    return {clouds->history().begin() + static_cast<long>(cloudsBefore), clouds->history().end()};
  }

  LevelSceneKit kit;
  ClipPlayer* clouds = nullptr;
  size_t cloudsBefore = 0;
};

TEST_F(DeadBoard, BoardWithAMoveFinishesAfter10msWithoutClouds) {
  std::vector<int> levels = LevelSceneKit::Filler();
  for (int c : {CellAt(4, 0), CellAt(4, 1), CellAt(4, 2)}) levels[c] = 1;
  kit.SetLevels(levels);
  std::vector<CarMovement*> cars;
  for (int i = 0; i < kit.CellCount(); ++i) cars.push_back(kit.Car(i));

  Task check = kit.board().CheckPossibleMatch();
  // Twelve frames cover 100 ms in the next test, so a frame lasts a little over 8 ms: one falls
  // short of the 10 ms and two exceed it.
  kit.Step();
  EXPECT_FALSE(check.IsCompleted()) << "finished before 10 ms";
  kit.Step();
  EXPECT_TRUE(check.IsCompleted());
  EXPECT_EQ(CloudClips(), std::vector<std::string>{});
  // The same car objects on the same cells show that nothing was dealt.
  for (int i = 0; i < kit.CellCount(); ++i) EXPECT_EQ(kit.Car(i), cars[i]) << "cell " << i;
}

TEST_F(DeadBoard, BoardWithoutAMoveIsCoveredDealtAnewAndUncoveredAfterTheLastArrival) {
  kit.SetLevels(LevelSceneKit::Filler());  // no two touching cars alike
  ASSERT_FALSE(MoveExists(kit));
  std::map<CarMovement*, Vector3> from;
  for (int i = 0; i < kit.CellCount(); ++i) from[kit.Car(i)] = kit.Car(i)->gameObject()->position();

  Task check = kit.board().CheckPossibleMatch();
  const int called = kit.frame();
  int cloudsIn = -1, cloudsOut = -1, lastArrival = -1;
  std::map<CarMovement*, int> firstMotion;
  bool coverWholeAtFirstMotion = false, noticeShown = false;
  Ref<GameObject> notice;  // found while it is shown (a search finds only shown objects)
  // Every puff grown in (to at least the animator's smallest size) and the haze under them swollen.
  auto coverWhole = [&] {
    GameObject* puffs = kit.world().FindObject("Puffs");
    if (!puffs || !puffs->activeInHierarchy()) return false;
    for (GameObject* p : puffs->children())
      if (!p->activeSelf() || p->localScale().x < (p->name() == "Haze" ? 0.999f : 0.89f)) return false;
    return true;
  };
  kit.each = [&] {
    const std::vector<std::string> clips = CloudClips();
    if (cloudsIn < 0 && !clips.empty()) cloudsIn = kit.frame();
    if (cloudsOut < 0 && clips.size() > 1) cloudsOut = kit.frame();
    if (GameObject* shown = kit.world().FindObject("ShuffleNotice")) {
      noticeShown = true;
      notice = shown;
    }
    bool allHome = true;
    for (auto& [car, start] : from) {
      const Vector3 p = car->gameObject()->position();
      if (firstMotion.empty() && p != start) coverWholeAtFirstMotion = coverWhole();
      if (!firstMotion.count(car) && p != start) firstMotion[car] = kit.frame();
      if (p != car->referenceGrid->gameObject()->position()) allHome = false;
    }
    if (lastArrival < 0 && allHome && cloudsIn >= 0) lastArrival = kit.frame();
  };
  ASSERT_TRUE(kit.StepUntil([&] { return check.IsCompleted(); }, 5));

  EXPECT_EQ(CloudClips(), (std::vector<std::string>{"CloudsIn", "CloudsOut"}));
  EXPECT_EQ(cloudsIn, called + 2) << "clouds come in once the 10 ms have passed";
  ASSERT_FALSE(firstMotion.empty());
  // The cars set off together once the cover has closed, so that none is seen sliding.
  const int coverFrames = static_cast<int>(std::lround(kit.board().cloudCoverSeconds * 120));
  EXPECT_GT(kit.board().cloudCoverSeconds, 0.3f);
  for (auto& [car, frame] : firstMotion)
    EXPECT_EQ(frame, cloudsIn + coverFrames) << "every car sets off together";
  EXPECT_TRUE(coverWholeAtFirstMotion);
  // A notice over the clouds says what happens.
  EXPECT_TRUE(noticeShown);
  EXPECT_EQ(CountLog("No chains left, shuffling!"), 1);
  kit.Step();
  ASSERT_TRUE(notice);
  EXPECT_FALSE(notice->activeInHierarchy()) << "it leaves as the clouds part";
  EXPECT_EQ(cloudsOut, lastArrival) << "clouds go out as the last car arrives";

  EXPECT_TRUE(MoveExists(kit));
  std::map<CarMovement*, int> seen;
  for (int i = 0; i < kit.CellCount(); ++i) {
    CarMovement* car = kit.Car(i);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->referenceGrid.get(), kit.Cell(i));
    EXPECT_EQ(car->startPosition, kit.Cell(i)->gameObject()->position());
    EXPECT_EQ(++seen[car], 1) << "a car on two cells";
    EXPECT_TRUE(from.count(car)) << "the deal brought a new car";
  }
}

TEST_F(DeadBoard, BoardWithTooFewCarsOfEveryLevelGetsAMoveDealtAfterAllPasses) {
  // Every car a level of its own: no arrangement has three alike.
  for (int i = 0; i < kit.CellCount(); ++i) kit.Car(i)->SetLevel(static_cast<CarMovement::CarsLevel>(10 + i));
  Task check = kit.board().CheckPossibleMatch();
  ASSERT_TRUE(kit.StepUntil([&] { return check.IsCompleted(); }, 5)) << "the check never ended";

  EXPECT_EQ(CountLog("dealt a guaranteed move"), 1);
  EXPECT_EQ(CloudClips(), (std::vector<std::string>{"CloudsIn", "CloudsOut"}));
  EXPECT_TRUE(MoveExists(kit));
  // Counts the cars of each level. One level with three cars and single cars elsewhere shows that
  // the forced move changed no more than it needed.
  std::map<int, int> perLevel;
  for (int i = 0; i < kit.CellCount(); ++i) ++perLevel[static_cast<int>(kit.Car(i)->carLevel)];
  int shared = 0;
  for (auto& [level, n] : perLevel)
    if (n > 1) {
      EXPECT_EQ(n, 3) << "level " << level;
      ++shared;
    }
  EXPECT_EQ(shared, 1) << "exactly three cars were given one level";
  // Covers the cars given a new level as well: once the check ends, all of them stand exactly on
  // their cells.
  for (int i = 0; i < kit.CellCount(); ++i)
    EXPECT_EQ(kit.Car(i)->gameObject()->position(), kit.Cell(i)->gameObject()->position()) << "cell " << i;
}

struct HopelessCase {
  std::string name;
  std::vector<std::string> rows;
  bool dealt;  // whether three linked cells at an exit exist to deal a move into
};

void PrintTo(const HopelessCase& c, std::ostream* os) { *os << c.name; }

class HopelessBoard : public testing::TestWithParam<HopelessCase> {};

TEST_P(HopelessBoard, EndsWithAMoveDealtOrWithoutOneNeverLooping) {
  const HopelessCase& c = GetParam();
  MiniBoard b(c.rows);
  Task check = b.board().CheckPossibleMatch();
  // The limit of 600 steps turns an endless search into a failed assertion instead of a hanging
  // test.
  for (int i = 0; i < 600 && !check.IsCompleted(); ++i) b.Step();
  ASSERT_TRUE(check.IsCompleted()) << "the check never ended";
  // One flag decides all three expectations: either a move exists and its deal was logged once, or
  // there is none and the log says so once.
  EXPECT_EQ(MoveExists(b), c.dealt);
  EXPECT_EQ(CountLog("dealt a guaranteed move"), c.dealt ? 1 : 0);
  EXPECT_EQ(CountLog("No move is possible"), c.dealt ? 0 : 1);
  // Holds for both outcomes: even a board that cannot be helped ends with every car at rest on the
  // cell it refers to.
  for (int i = 0; i < b.CellCount(); ++i) {
    EXPECT_EQ(b.Car(i)->referenceGrid.get(), b.Cell(i));
    EXPECT_EQ(b.Car(i)->gameObject()->position(), b.Cell(i)->gameObject()->position());
  }
}

// Two cars of each of three levels never make three alike, but the six cells are linked to an
// exit, so a move can be dealt. In "U1 . 1 1" the gap cuts the exit off from the other cells,
// although three cars are alike. The last two boards lack a third cell and an exit.
INSTANTIATE_TEST_SUITE_P(Boards, HopelessBoard,
                         testing::Values(HopelessCase{"TwoOfEachLevel", {"U1 2 3", "1 2 3"}, true},
                                         HopelessCase{"ExitAloneInARow", {"U1 . 1 1"}, false},
                                         HopelessCase{"OnlyTwoCells", {"U1 1"}, false},
                                         HopelessCase{"NoExit", {"1 1 1"}, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cc::test
