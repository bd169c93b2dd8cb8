// The desktop window's first size: a phone's shape filling the monitor's work area, frame included.
#include <gtest/gtest.h>

#include "platform/Window.h"

namespace cc {
namespace {

struct FitCase {
  const char* name;
  ScreenBox area;
  int left, top, right, bottom;  // the window frame
  ScreenBox expected;
};

TEST(WindowFit, APhoneShapeFillsTheWorkAreaWithItsFrame) {
  const FitCase cases[] = {
      // 1080p with a 40-unit panel at the bottom and a 30-unit title bar: 540 x 1170 would not fit.
      {"1080p", {0, 0, 1920, 1040}, 0, 30, 0, 0, {727, 30, 466, 1010}},
      // A second monitor to the right, with a side frame.
      {"offset", {1920, 24, 2560, 1416}, 4, 28, 4, 4, {1920 + 4 + (2552 - 638) / 2, 52, 638, 1384}},
      // A very narrow work area limits the width instead.
      {"narrow", {0, 0, 400, 1400}, 0, 0, 0, 0, {0, 0, 400, 866}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenBox box = FitToWorkArea(540, 1170, c.area, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
    // Frame and all, the window stays inside the work area.
    EXPECT_GE(box.x - c.left, c.area.x);
    EXPECT_LE(box.x + box.width + c.right, c.area.x + c.area.width);
    EXPECT_LE(box.y + box.height + c.bottom, c.area.y + c.area.height);
  }
}

}  // namespace
}  // namespace cc
