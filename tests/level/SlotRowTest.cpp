// The goal bar's slot row: the slots in play side by side, centred, whichever of them are hidden.
#include <gtest/gtest.h>

#include <vector>

#include "level/SlotRow.h"
#include "support/UiTestKit.h"

namespace cc::test {
namespace {

TEST_F(UiFixture, SlotRowCentresItsShownSlotsAndSkipsTheHiddenOnes) {
  struct Case {
    std::vector<bool> shown;
    std::vector<float> x;  // of the shown slots, in order
  };
  const Case cases[] = {
      {{true, true, true, true, true, true}, {-320, -192, -64, 64, 192, 320}},
      {{false, true, false, true, true, false}, {-128, 0, 128}},
      {{true, false, false, false, false, true}, {-64, 64}},
      {{false, false, true, false, false, false}, {0}},
  };
  Canvas* canvas = MakeCanvas("HUD");
  for (const Case& c : cases) {
    RectTransform* row = MakeRect("GoalSlots", canvas, {});
    row->gameObject()->AddComponent<SlotRow>()->slotWidth = 128;
    std::vector<RectTransform*> slots;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      slots.push_back(MakeRect("Slot", row, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 7}, {116, 178}}));
      slots.back()->gameObject()->SetActive(c.shown[i]);
    }
    Frame();
    std::vector<float> x;
    for (RectTransform* s : slots)
      if (s->gameObject()->activeSelf()) {
        x.push_back(s->anchoredPosition().x);
        EXPECT_EQ(s->anchoredPosition().y, 7) << "rows only move sideways";
      }
    EXPECT_EQ(x, c.x);
    row->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace cc::test
