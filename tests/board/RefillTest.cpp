// Refilling a column of the real board after cars have left it: which cars slide where and when, and the
// order and place in which new cars come in.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

struct RefillCase {
  std::string name;
  std::vector<int> emptied;                 // positions in column 0, counted from its start
  std::vector<std::pair<int, int>> slides;  // from position, to position
  std::vector<int> newCars;                 // positions that get new cars, in the order they come
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class Refill : public testing::TestWithParam<RefillCase> {};

TEST_P(Refill, SlidesStartTogetherAndNewCarsComeOneFrameApartNearestTheStartFirst) {
  const RefillCase& c = GetParam();
  LevelSceneKit kit;
  kit.WaitSettled();
  const std::vector<Ref<GridData>> column = kit.board().gridsByColumn[0].grids;
  ASSERT_EQ(column.size(), 7u);
  std::map<CarMovement*, int> stoodAt;
  std::set<CarMovement*> before;
  for (int i = 0; i < kit.CellCount(); ++i) before.insert(kit.Car(i));
  for (size_t p = 0; p < column.size(); ++p) stoodAt[column[p]->carOnGrid.get()] = static_cast<int>(p);
  for (int p : c.emptied) {
    CarMovement* car = column[p]->carOnGrid.get();
    car->OnEmptyGrid();
    Destroy(car->gameObject());
  }
  kit.Step();

  Task fill = kit.board().FillCars();
  std::vector<int> arrivals;  // positions in the order their new car appeared
  std::map<int, Vector3> createdAt;
  auto look = [&] {
    for (size_t p = 0; p < column.size(); ++p) {
      CarMovement* car = column[p]->carOnGrid.get();
      if (car && !before.count(car) && !createdAt.count(static_cast<int>(p))) {
        arrivals.push_back(static_cast<int>(p));
        createdAt[static_cast<int>(p)] = car->gameObject()->position();
        EXPECT_GE(static_cast<int>(car->carLevel), 1);
        EXPECT_LE(static_cast<int>(car->carLevel), 5);
      }
    }
  };

  // The same frame: every slide has started and the first new car is in.
  look();
  std::vector<std::pair<int, int>> slides;
  for (size_t p = 0; p < column.size(); ++p) {
    CarMovement* car = column[p]->carOnGrid.get();
    if (car && before.count(car) && stoodAt[car] != static_cast<int>(p)) {
      slides.emplace_back(stoodAt[car], static_cast<int>(p));
      EXPECT_TRUE(car->carIsMoving) << "the slide into position " << p << " has not started";
      EXPECT_EQ(car->referenceGrid.get(), column[p].get());
    }
  }
  EXPECT_EQ(slides, c.slides);
  // One new car a frame.
  for (size_t k = 1; k < c.newCars.size() + 2; ++k) {
    EXPECT_EQ(arrivals.size(), std::min(k, c.newCars.size())) << "frame " << k - 1;
    kit.Step();
    look();
  }
  EXPECT_EQ(arrivals, c.newCars);
  // The first new car is seen where it was made, 60 units beyond its cell; the others one frame into their
  // drive in, which starts there too.
  const float oneFrame = 60 * (1 - CarMovement::OutBack(LevelSceneKit::kDt / 0.84f, 0.8f));
  for (size_t k = 0; k < c.newCars.size(); ++k) {
    const Vector3 cell = column[c.newCars[k]]->gameObject()->position();
    const Vector3 seen = createdAt[c.newCars[k]];
    EXPECT_EQ(seen.x, cell.x);
    EXPECT_NEAR(seen.z - cell.z, k == 0 ? 60.0f : oneFrame, 1e-3f) << "position " << c.newCars[k];
  }

  ASSERT_TRUE(kit.StepUntil([&] { return fill.IsCompleted(); }, 3));
  for (size_t p = 0; p < column.size(); ++p) {
    CarMovement* car = column[p]->carOnGrid.get();
    ASSERT_NE(car, nullptr) << "position " << p;
    EXPECT_EQ(car->referenceGrid.get(), column[p].get());
    EXPECT_FALSE(car->carIsMoving);
    EXPECT_LT(Vector3::Distance(car->gameObject()->position(), column[p]->gameObject()->position()), 1e-4f);
  }
  // Other columns stay as they were.
  for (size_t col = 1; col < kit.board().gridsByColumn.size(); ++col)
    for (auto& g : kit.board().gridsByColumn[col].grids) EXPECT_TRUE(before.count(g->carOnGrid.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, Refill,
    testing::Values(RefillCase{"FirstTwo", {0, 1}, {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}}, {5, 6}},
                    RefillCase{"LastOnly", {6}, {}, {6}},
                    RefillCase{"Middle", {3}, {{4, 3}, {5, 4}, {6, 5}}, {6}},
                    RefillCase{"TwoApart", {1, 4}, {{2, 1}, {3, 2}, {5, 3}, {6, 4}}, {5, 6}},
                    RefillCase{"Whole", {0, 1, 2, 3, 4, 5, 6}, {}, {0, 1, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return info.param.name; });

TEST(RefillArrival, NewCarTakes084sFromSixtyUnitsOutAndOvershootsBeforeSettling) {
  LevelSceneKit kit;
  kit.WaitSettled();
  GridData* cell = kit.board().gridsByColumn[2].grids.back().get();
  CarMovement* old = cell->carOnGrid.get();
  old->OnEmptyGrid();
  Destroy(old->gameObject());
  kit.Step();
  Task fill = kit.board().FillCars();
  CarMovement* car = cell->carOnGrid.get();
  const float z = cell->gameObject()->position().z;
  float lowest = 1e9f;
  kit.each = [&] { lowest = std::min(lowest, car->gameObject()->position().z); };
  const double start = kit.time();
  ASSERT_TRUE(kit.StepUntil([&] { return fill.IsCompleted(); }, 3));
  EXPECT_NEAR(kit.time() - start, 0.84, 1.5 * LevelSceneKit::kDt);
  EXPECT_LT(lowest, z - 0.1f) << "no overshoot past the cell";
  EXPECT_EQ(car->gameObject()->position().z, z);
}

}  // namespace
}  // namespace cc::test
