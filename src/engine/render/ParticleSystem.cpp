/*
 * Emits particles in bursts and at a steady rate, then moves and ages them in world space. Play
 * resets the clocks and fires a burst without removing particles already alive, and these still
 * count towards maxParticles. Update emits first, then advances every particle, new ones included,
 * and finally drops the expired; it goes on doing so after emission has stopped, until none are
 * left.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/World.h"

namespace cc {

namespace {
const Color kConfettiPalette[] = {{1.0f, 0.33f, 0.38f, 1}, {1.0f, 0.78f, 0.2f, 1}, {0.3f, 0.8f, 0.45f, 1},
                                  {0.25f, 0.6f, 1.0f, 1},  {0.7f, 0.45f, 1.0f, 1}, {1.0f, 0.55f, 0.85f, 1}};
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  emitAccumulator_ = 0;
  Emit(SharedBurst());
}

int ParticleSystem::SharedBurst() const {
  if (burstCount <= 0 || emitShare >= 1) return burstCount;
  // With burstCount 12, a share of 0.25 gives 3; a share of 0.01 rounds to 0 and is raised to 1.
  return std::max(1,
                  static_cast<int>(std::lround(static_cast<float>(burstCount) * std::max(emitShare, 0.0f))));
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  Vector3 origin = gameObject()->position();
  Vector3 axis = emitDirection.Normalized();
  if (axis.SqrMagnitude() == 0) axis = Vector3::Up();
  float cosMax = std::cos(coneAngle * kDeg2Rad);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vector3 dir;
    // Rejection sampling within the cone.
    for (int tries = 0; tries < 16; ++tries) {
      dir = rng_.OnUnitSphere();
      if (Vector3::Dot(dir, axis) >= cosMax) break;
      // Stands in for a missed draw, so after 16 misses the particle flies straight along the
      // axis, which is likelier the narrower the cone.
      dir = axis;
    }
    Particle p;
    p.position = origin;
    float speed = startSpeed * (1 + rng_.Range(-startSpeedVariation, startSpeedVariation));
    p.velocity = dir * speed;
    p.size = startSize * (1 + rng_.Range(-startSizeVariation, startSizeVariation));
    p.lifetime = startLifetime * rng_.Range(1 - kLifetimeSpread, 1 + kLifetimeSpread);
    p.color = randomizeHue ? kConfettiPalette[rng_.Range(0, 6)] : startColor;
    p.rotation = rng_.Range(0.0f, 360.0f);
    p.spin = rng_.Range(-360.0f, 360.0f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  float dt = Time().deltaTime;
  if (playing_ || !particles_.empty()) World::Get().RequestFullRate();
  if (playing_) {
    playTime_ += dt;
    if (rateOverTime > 0) {
      // Carries the fraction over between frames: at 20 per second and 0.016 s each update adds
      // 0.32, so the fourth reaches 1.28, emits one and keeps 0.28.
      emitAccumulator_ += rateOverTime * std::clamp(emitShare, 0.0f, 1.0f) * dt;
      int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= static_cast<float>(n);
      Emit(n);
    }
    if (playTime_ >= duration) {
      if (loop) {
        playTime_ = 0;
        Emit(SharedBurst());
      } else {
        playing_ = false;
      }
    }
  }
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravityDirection * (gravity * dt);
    // The floor at 0 stops a particle on a long frame, where a negative factor would reverse it.
    if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

}  // namespace cc
