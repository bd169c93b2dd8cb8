// Reduced motion on the real level scene: a refused chain's cars lurch as far as ever (their bodies meet
// the same cars), but what is drawn travels a quarter of it.
#include <gtest/gtest.h>

#include "cars/CarReferences.h"
#include "fx/Motion.h"
#include "store/SettingsStore.h"
#include "support/LevelSceneKit.h"

namespace cc::test {
namespace {

TEST(ReducedMotion, ARefusedCarLurchesAQuarterAsFarOnScreenAndTheSameInTheGame) {
  struct Case {
    int reduced;
    float drawn;  // the model's furthest distance from the cell
  };
  for (const Case& c : {Case{0, 1.0f}, Case{1, 0.25f}}) {
    SCOPED_TRACE(c.reduced);
    LevelSceneKit kit;
    kit.WaitSettled();
    SettingsStore::Current().SetInt("reducedMotion", c.reduced);
    const int a = CellAt(3, 1), b = CellAt(3, 2);
    std::vector<int> levels = LevelSceneKit::Filler();
    levels[a] = levels[b] = 1;
    kit.SetLevels(levels);
    kit.Step();
    kit.Chain({a, b});  // two cars: refused
    CarMovement* car = kit.Car(a);
    const Vector3 cell = kit.Cell(a)->gameObject()->position();
    float body = 0, drawn = 0;
    for (int i = 0; i < 120; ++i) {
      kit.Step();
      body = std::max(body, Vector3::Distance(car->gameObject()->position(), cell));
      drawn = std::max(drawn, Vector3::Distance(car->carReferences->gameObject()->position(), cell));
    }
    EXPECT_NEAR(body, 1.0f, 0.05f) << "the body's travel is the game's and does not change";
    EXPECT_NEAR(drawn, c.drawn, 0.05f);
    EXPECT_LT(Vector3::Distance(car->carReferences->gameObject()->position(), cell), 1e-3f) << "back home";
  }
  Motion::SetReduced(false);
}

}  // namespace
}  // namespace cc::test
