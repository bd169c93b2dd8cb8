// The roof marks over a running board: each car with a level carries its level's symbol over its roof, the
// mark keeps to the car when the car moves, to the view when the screen changes shape, and to the level
// when the car's level changes; with the switch off no mark is shown.
#include <gtest/gtest.h>

#include <string>

#include "hud/ColourMarks.h"
#include "level/PlayerAids.h"
#include "support/LevelSceneKit.h"
#include "ui/UiRectTransform.h"

namespace cc::test {
namespace {

// The shown marks' screen centres, each with the name of its shown symbol.
std::vector<std::pair<Vector2, std::string>> ShownMarks(GameObject* layer) {
  std::vector<std::pair<Vector2, std::string>> out;
  for (GameObject* m : layer->children()) {
    if (!m->activeInHierarchy()) continue;
    std::string symbol;
    for (GameObject* s : m->children())
      if (s->activeSelf()) symbol += s->name();
    out.emplace_back(RectTransform::Of(m)->ScreenRectBottomLeft().center(), symbol);
  }
  return out;
}

// Whether some shown mark stands over the car's roof with the car's symbol.
bool Marked(const std::vector<std::pair<Vector2, std::string>>& marks, CarMovement* car, float roofHeight) {
  const Vector3 s =
      Camera::main()->WorldToScreenPoint(car->gameObject()->position() + Vector3{0, roofHeight, 0});
  const std::string symbol = "Mark_" + std::to_string(static_cast<int>(car->carLevel));
  for (const auto& [at, shown] : marks)
    if (shown == symbol && (at - Vector2{s.x, s.y}).Length() < 0.5f) return true;
  return false;
}

class MarksOn {
 public:
  MarksOn() { Toggle(true); }
  ~MarksOn() { Toggle(false); }
  static void Toggle(bool on) {
    if (PlayerAids::MarksOn() != on) PlayerAids::ToggleMarks(SettingsStore::Current());
  }
};

TEST(RoofMarks, KeepToTheirCarsTheViewAndTheLevels) {
  LevelSceneKit kit;
  kit.WaitSettled();
  MarksOn on;
  kit.Step(2);
  GameObject* layer = kit.world().FindObject("RoofMarks");
  ASSERT_NE(layer, nullptr);
  const float roof = layer->GetComponent<RoofMarks>()->roofHeight;
  auto everyCarMarked = [&](const char* when) {
    const auto marks = ShownMarks(layer);
    EXPECT_EQ(marks.size(), static_cast<size_t>(kit.CellCount())) << when;
    for (int i = 0; i < kit.CellCount(); ++i)
      EXPECT_TRUE(Marked(marks, kit.Car(i), roof)) << when << ": cell " << i;
  };
  everyCarMarked("at rest");

  CarMovement* car = kit.Car(CellAt(3, 2));
  car->gameObject()->SetPosition(car->gameObject()->position() + Vector3{2.5f, 0, -1.5f});
  kit.Step();
  everyCarMarked("after a car moved");

  car->SetLevel(car->carLevel == CarMovement::CarsLevel::L1 ? CarMovement::CarsLevel::L2
                                                            : CarMovement::CarsLevel::L1);
  kit.Step();
  everyCarMarked("after a car changed level");

  Screen::SetSize(1536, 2048);
  kit.Step(2);
  everyCarMarked("on a tablet's screen");
  Screen::SetSize(1080, 2340);
  kit.Step(2);
  everyCarMarked("back on the phone's");

  MarksOn::Toggle(false);
  kit.Step();
  EXPECT_TRUE(ShownMarks(layer).empty()) << "the switch is off";
  MarksOn::Toggle(true);
  kit.Step();
  everyCarMarked("on again");
}

}  // namespace
}  // namespace cc::test
