// The camera fit: the size it sets for a reference object on several screen shapes, within its limits.
#include <gtest/gtest.h>

#include "base/Input.h"
#include "core/Camera.h"
#include "core/World.h"
#include "fx/ObjectGapAdjuster.h"

namespace cc {
namespace {

TEST(ObjectGapAdjuster, SizesTheCameraFromTheAspectAndTheReferenceObject) {
  struct Case {
    const char* what;
    float x;
    int width, height;
    float size;
  };
  // desiredGap 0.6 and the default limits 5 and 10.
  const Case cases[] = {
      {"phone 9:19.5", 2.7f, 1080, 2340, 9.75f},
      {"phone 9:16", 2.7f, 1080, 1920, 8.0f},
      {"tablet 3:4", 2.7f, 1536, 2048, 6.0f},
      {"left of the centre line", -2.7f, 1080, 1920, 8.0f},
      {"on the centre line: held at the smallest size", 0, 1080, 2340, 5.0f},
      {"too wide: held at the smallest size", 2.7f, 2048, 1536, 5.0f},
      {"very narrow: held at the largest size", 2.7f, 1080, 2700, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    Screen::SetSize(c.width, c.height);
    GameObject* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 66;
    // The object's world x counts, not its local x.
    GameObject* holder = world.CreateObject("Holder");
    holder->SetPosition({c.x - 1.5f, 4, -3});
    GameObject* target = world.CreateObject("Target", holder);
    target->SetLocalPosition({1.5f, 0, 0});
    auto* fit = camObj->AddComponent<ObjectGapAdjuster>();
    fit->mainCamera = cam;
    fit->targetObject = target;
    fit->desiredGap = 0.6f;

    world.Step(1.0f / 60);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f) << "set on the first frame";
    if (c.width == 1080 && c.height == 1920) {
      // And every frame after: a new screen shape is followed at once.
      Screen::SetSize(1080, 2340);
      world.Step(1.0f / 60);
      EXPECT_NEAR(cam->orthographicSize, 9.75f, 1e-4f);
    }
  }
  Screen::SetSize(1080, 2340);
}

// Within the limits the object stands at desiredGap of the half-width from the centre on any shape.
TEST(ObjectGapAdjuster, TheObjectStandsAtTheDesiredShareOfTheHalfWidth) {
  for (int height : {1920, 2160, 2340, 2520}) {
    SCOPED_TRACE(height);
    const float size =
        ObjectGapAdjuster::OrthoSizeFor(28.2f, 1080, static_cast<float>(height), 0.9f, 1, 1000);
    const float halfWidth = size * 1080.0f / static_cast<float>(height);
    EXPECT_NEAR(28.2f / halfWidth, 0.9f, 1e-5f);
  }
}

}  // namespace
}  // namespace cc
