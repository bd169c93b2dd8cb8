#include "level/tutorial/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"
#include "board/InputHandler.h"
#include "core/Camera.h"
#include "core/World.h"

namespace cc {

void TutorialHand::OnEnable() {
  startTime_ = static_cast<float>(Time().time);
  taps = InputHandler::tapToChain;
}

void TutorialHand::LateUpdate() {
  const float t = std::fmod(static_cast<float>(Time().time) - startTime_, kCycle);
  for (auto& g : glows)
    if (g) g->color.a = 0.75f + 0.25f * std::sin(static_cast<float>(Time().time) * 2 * kPi / 0.9f);
  if (!hand || !handSprite || path.size() < 2) return;

  // Timeline of one cycle (seconds): come down, press, drag along the chain, lift, fade, rest.
  constexpr float kArrive = 0.3f, kPress = 0.45f, kDragEnd = 1.75f, kLift = 1.95f, kFade = 2.35f;
  float alpha = 1, scale = 1;
  float along = 0;  // 0 at the first cell, path.size() - 1 at the last
  const float segments = static_cast<float>(path.size() - 1);
  if (t < kArrive) {
    alpha = t / kArrive;
    scale = 1.18f - 0.18f * Smooth(t / kArrive);
  } else if (taps) {
    TapPose(t, along, scale, alpha);
  } else if (t < kPress) {
    scale = 1 - 0.14f * Smooth((t - kArrive) / (kPress - kArrive));
  } else if (t < kDragEnd) {
    scale = 0.86f;
    along = Smooth((t - kPress) / (kDragEnd - kPress)) * segments;
  } else if (t < kLift) {
    along = segments;
    scale = 0.86f + 0.14f * Smooth((t - kDragEnd) / (kLift - kDragEnd));
  } else {
    along = segments;
    alpha = t < kFade ? 1 - (t - kLift) / (kFade - kLift) : 0;
  }
  const int i = std::min(static_cast<int>(along), static_cast<int>(segments) - 1);
  const Vector3 a = path[i] ? path[i]->position() : Vector3{};
  const Vector3 b = path[i + 1] ? path[i + 1]->position() : a;
  const Vector3 tip = Vector3::Lerp(a, b, along - static_cast<float>(i));

  // The sprite faces the camera with its finger up the screen: put the fingertip on the point.
  Vector3 up = Vector3::Up(), right = Vector3::Right();
  if (Camera* cam = Camera::main()) {
    up = cam->gameObject()->up();
    right = cam->gameObject()->right();
  }
  const float h = handSize * scale;
  hand->SetPosition(tip - up * (0.42f * h) + right * (0.1f * h) + Vector3{0, 3, 0});
  hand->SetLocalScale({scale, scale, scale});
  handSprite->color.a = alpha;
}

void TutorialHand::TapPose(float t, float& along, float& scale, float& alpha) const {
  constexpr float kArrive = 0.3f, kLastTap = 2.15f, kFade = 2.45f;
  const int taps = static_cast<int>(path.size()) + 1;  // every car, and the last one again
  const float slot = (kLastTap - kArrive) / static_cast<float>(taps);
  const float segments = static_cast<float>(path.size() - 1);
  if (t >= kLastTap) {
    along = segments;
    scale = 1;
    alpha = t < kFade ? 1 - (t - kLastTap) / (kFade - kLastTap) : 0;
    return;
  }
  const int k = std::min(static_cast<int>((t - kArrive) / slot), taps - 1);
  const float u = (t - kArrive - static_cast<float>(k) * slot) / slot;
  const float from = std::min(static_cast<float>(std::max(k - 1, 0)), segments);
  const float to = std::min(static_cast<float>(k), segments);
  // The first 40 % of a slot hops to the car, the rest presses it in and lets go.
  along = from + (to - from) * Smooth(u / 0.4f);
  scale = u < 0.4f ? 1 : 1 - 0.14f * std::sin((u - 0.4f) / 0.6f * kPi);
}

float TutorialHand::Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

}  // namespace cc
