#include "fx/CollectUIParticle.h"

#include <cmath>

#include "base/Random.h"
#include "core/Camera.h"
#include "core/Tweens.h"
#include "core/World.h"
#include "fx/SoundManager.h"

namespace cc {

namespace {
constexpr float kMinFlightSeconds = 0.4f;
constexpr float kMaxFlightSeconds = 0.6f;
constexpr float kRemoveAfterLanding = 0.1f;
constexpr float kBurstLifetime = 1.5f;
}  // namespace

void CollectUIParticle::SetPosition(GameObject* initPos) {
  Camera* cam = Camera::main();
  if (!cam || !initPos || !canvas || !rectTransform) return;
  Vector3 v = cam->WorldToViewportPoint(initPos->position());
  Vector2 size = canvas->size();
  rectTransform->SetAnchoredPosition({v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f});
}

Task CollectUIParticle::MoveParticle(int carsUsed, int carLevel, bool isForAllCar, Vector3 targetPos) {
  GameObject* self = gameObject();
  if (self->childCount() > 0) {
    GameObject* pictures = self->GetChild(0);
    for (int i = 0; i < pictures->childCount(); ++i) pictures->GetChild(i)->SetActive(i == carLevel);
  }
  const float duration = Random::Range(kMinFlightSeconds, kMaxFlightSeconds);

  // The icon lies in the screen plane, so it turns within that plane: its top (the car's nose) leads the
  // way to the counter. Turning its forward axis at a target in the same plane would show it edge-on.
  Vector3 to = targetPos - self->position();
  if (to.x != 0 || to.y != 0) {
    float degrees = std::atan2(to.y, to.x) * kRad2Deg - 90.0f;
    self->SetRotation(Quaternion::Euler(0, 0, degrees));
  }

  Ref<GameObject> keep = self;
  co_await Tweens::Await(Tweens::Move(self, targetPos, duration));
  if (onLanded) onLanded(carsUsed, carLevel, isForAllCar);
  if (SoundManager::instance) SoundManager::instance->PlayIconLandSound();
  if (keep) world().Destroy(keep.get(), kRemoveAfterLanding);
}

void CollectUIParticle::Start() {
  if (!startExplosionParticle) return;
  GameObject* tpl = startExplosionParticle.get();
  GameObject* burst =
      world().Instantiate(tpl, gameObject()->position(), Quaternion::Identity(), tpl->parent());
  burst->SetActive(true);
  world().Destroy(burst, kBurstLifetime);
}

}  // namespace cc
