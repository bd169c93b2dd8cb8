// The pointing hand: where its fingertip goes over one cycle, and when it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/World.h"
#include "level/tutorial/TutorialHand.h"

namespace cc {
namespace {

constexpr float kDt = 1.0f / 120;

// A chain with a corner, so a hand that cut straight from the first car to the last would leave it.
struct HandFixture : testing::Test {
  World world;
  std::vector<Vector3> cells{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}};
  TutorialHand* anim = nullptr;
  SpriteRenderer* lane = nullptr;

  HandFixture() {
    GameObject* guide = world.CreateObject("TutorialHand");
    anim = guide->AddComponent<TutorialHand>();
    anim->handSize = 9;
    for (const Vector3& p : cells) {
      GameObject* cell = world.CreateObject("Cell", guide);
      cell->SetPosition(p);
      anim->path.push_back(cell);
    }
    lane = world.CreateObject("ChainLane", guide)->AddComponent<SpriteRenderer>();
    anim->glows.push_back(lane);
    GameObject* hand = world.CreateObject("Hand", guide);
    anim->hand = hand;
    anim->handSprite = hand->AddComponent<SpriteRenderer>();
  }

  // The point the fingertip is on: the sprite hangs below and left of it (no camera: up is +y, right +x),
  // by shares of its shown size, a little above the board.
  Vector3 Fingertip() const {
    const float h = anim->handSize * anim->hand->localScale().x;
    return anim->hand->position() + Vector3{-0.1f * h, 0.42f * h - 3, 0};
  }
  // How far along the chain a point on it is, and how far off the chain it is.
  std::pair<float, float> Along(Vector3 p) const {
    float best = 1e9f, at = 0, walked = 0;
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
      const Vector3 d = cells[i + 1] - cells[i];
      const float len = d.Magnitude();
      const float f = std::clamp(Vector3::Dot(p - cells[i], d) / (len * len), 0.0f, 1.0f);
      const float off = (cells[i] + d * f - p).Magnitude();
      if (off < best) best = off, at = walked + f * len;
      walked += len;
    }
    return {at, best};
  }
};

TEST_F(HandFixture, PressesTheFirstCarDragsAlongTheChainToTheLastAndFades) {
  const float total = 30;  // the chain's length
  float lastAlong = 0;
  bool pressedFirst = false, reachedLast = false;
  for (int frame = 1; frame * kDt < TutorialHand::kCycle - kDt; ++frame) {
    world.Step(kDt);
    const float t = static_cast<float>(Time().time);
    const auto [along, off] = Along(Fingertip());
    const float alpha = anim->handSprite->color.a;
    ASSERT_LT(off, 1e-3f) << "the fingertip leaves the chain at " << t << " s";
    ASSERT_GE(along, lastAlong - 1e-4f) << "the hand goes back at " << t << " s";
    lastAlong = along;
    if (t > 0.3f && t < 0.45f) {
      pressedFirst = true;
      EXPECT_NEAR(along, 0, 1e-4f) << "pressing the first car at " << t << " s";
      EXPECT_FLOAT_EQ(alpha, 1);
      EXPECT_LT(anim->hand->localScale().x, 1) << "pressed down";
    }
    if (t < 0.3f) {
      EXPECT_LT(alpha, 1) << "coming in at " << t << " s";
    }
    if (t > 1.76f) {
      reachedLast = true;
      EXPECT_NEAR(along, total, 1e-3f) << "on the exit's car at " << t << " s";
    }
    if (t > 2.36f) {
      EXPECT_EQ(alpha, 0) << "resting unseen at " << t << " s";
    }
    EXPECT_GE(lane->color.a, 0.5f);
    EXPECT_LE(lane->color.a, 1.0f);
  }
  EXPECT_TRUE(pressedFirst);
  EXPECT_TRUE(reachedLast);

  // The next cycle starts over from the first car.
  while (Time().time < TutorialHand::kCycle + 0.35) world.Step(kDt);
  EXPECT_NEAR(Along(Fingertip()).first, 0, 1e-4f);
  EXPECT_FLOAT_EQ(anim->handSprite->color.a, 1);
}

TEST_F(HandFixture, ShownAgainItStartsItsCycleFromTheBeginning) {
  while (Time().time < 1.2) world.Step(kDt);
  EXPECT_GT(Along(Fingertip()).first, 5) << "mid-drag";
  anim->gameObject()->SetActive(false);
  world.Step(kDt);
  anim->gameObject()->SetActive(true);
  world.Step(kDt);
  EXPECT_NEAR(Along(Fingertip()).first, 0, 1e-4f);
  EXPECT_LT(anim->handSprite->color.a, 0.1f) << "coming in again";
}

}  // namespace
}  // namespace cc
