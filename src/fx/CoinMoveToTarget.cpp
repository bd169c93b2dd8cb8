/*
 * Moves a coin in two phases that never overlap. Start launches it, either through its rigid body
 * or through velocity_ and spin_, which Update integrates while tumbling_ is set. MoveToTarget
 * waits out the random delay, ends that motion and then steers the coin itself until it lands,
 * pays and is destroyed.
 */
#include "fx/CoinMoveToTarget.h"

#include <algorithm>

#include "base/Random.h"
#include "core/World.h"
#include "fx/CoinWallet.h"
#include "fx/ParticleManager.h"
#include "fx/SoundManager.h"
#include "ui/UiRectTransform.h"

namespace cc {

void CoinMoveToTarget::Start() {
  delayTimeToMove = Random::Range(0.5f, 1.0f);
  Vector3 u = Random::OnUnitSphere();
  if (rb) {
    rb->AddForce((u + Vector3{0, 1, 0}) * 4.0f, ForceMode::Impulse);
    rb->AddTorque(u * 4.0f, ForceMode::Force);
  } else if (gameObject()->GetComponent<RectTransform>()) {
    tumbling_ = true;
    velocity_ = Vector3{u.x, u.y + 1, 0} * kUiPopSpeed;
    spin_ = u * kUiSpin;
  }
  StartCoroutine(MoveToTarget());
}

void CoinMoveToTarget::Update() {
  if (!tumbling_) return;
  const float dt = Time().deltaTime;
  GameObject* self = gameObject();
  // Speed changes before position. With u.y = 0 the coin leaves at 700 and peaks after 700 / 2200,
  // about 0.32 s.
  velocity_.y -= kUiGravity * dt;
  self->SetLocalPosition(self->localPosition() + velocity_ * dt);
  self->SetLocalRotation(self->localRotation() * Quaternion::Euler(spin_.x * dt, spin_.y * dt, spin_.z * dt));
}

Routine CoinMoveToTarget::MoveToTarget() {
  co_await WaitForSeconds{delayTimeToMove};
  // From here on only this routine moves the coin.
  tumbling_ = false;
  // Left in place, the body would keep moving the coin against the positions set below.
  if (rb) world().Destroy(rb.get());
  for (Collider* c : gameObject()->GetComponents<Collider>()) world().Destroy(c);

  GameObject* self = gameObject();
  while (true) {
    if (targetTransform) {
      Vector3 target = targetTransform->position();
      // Each step starts from the current position, so timer is the share of the remaining gap
      // closed this frame. It reaches 1 after about 0.99 s, which puts the coin exactly on the
      // target, even a moving one.
      self->SetPosition(Vector3::Lerp(self->position(), target, std::clamp(timer, 0.0f, 1.0f)));
    }
    timer += Time().deltaTime;
    self->SetRotation(self->rotation() * Quaternion::Euler(1, 1, 1));
    if (targetTransform &&
        Vector3::Distance(self->position(), targetTransform->position()) <= kArriveDistance) {
      if (CoinWallet* wallet = CoinWallet::Current()) wallet->AddCoin(kCoinValue);
      if (ParticleManager* particles = ParticleManager::instance) {
        if (self->GetComponent<RectTransform>())
          particles->InstantiateUiCoinParticle(self);
        else
          particles->InstantiateCoinParticle(self->position());
      }
      if (SoundManager::instance) SoundManager::instance->PlayCoinSound();
      world().Destroy(self);
      co_return;
    }
    co_await WaitForEndOfFrame{};
  }
}

}  // namespace cc
