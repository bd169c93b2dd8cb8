// ParticleSystem: a small emitter of billboard particles simulated in world space.
// Play() emits `burstCount` at once (and `rateOverTime` per second while playing); a system set to play
// on awake starts again each time it is enabled. Particles draw from their own random generator so that
// effects never change the game's random draws.
#pragma once

#include <vector>

#include "base/Random.h"
#include "core/GameObject.h"

namespace cc {

enum class ParticleShape { Circle, Star, Spark, Confetti, Glow, Cloud };

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
  float rotation = 0;
  float spin = 0;
};

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  Color startColor = Color::White();
  bool randomizeHue = false;  // confetti: colours from a bright palette instead of startColor
  float startSize = 0.6f;
  float startSizeVariation = 0.3f;  // fraction
  float startSpeed = 8;
  float startSpeedVariation = 0.5f;  // fraction
  float startLifetime = 0.5f;
  float gravity = 0;                   // world units per second squared, along gravityDirection
  Vector3 gravityDirection{0, -1, 0};  // world; a top-down view lets effects fall down the screen
  float drag = 0;                      // fraction of velocity lost per second
  Vector3 emitDirection{0, 1, 0};      // cone axis (world)
  float coneAngle = 180;               // degrees; 180 emits in every direction
  int burstCount = 12;
  float rateOverTime = 0;
  // The share of the burst and of the rate that is emitted (0 to 1; a burst keeps at least one particle):
  // a thinner effect with the same timing.
  float emitShare = 1;
  float duration = 0.5f;  // how long emission lasts after Play
  bool loop = false;
  bool playOnAwake = true;
  int maxParticles = 200;
  ParticleShape shape = ParticleShape::Spark;
  bool fadeOut = true;
  bool shrink = true;

  void Play();
  void Stop();  // stops emitting; live particles finish
  void Clear();
  bool isPlaying() const { return playing_; }
  bool HasLiveParticles() const { return !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  void Emit(int count);
  // burstCount less what emitShare leaves out.
  int SharedBurst() const;
  // Each particle lives startLifetime times a random factor in [1 - spread, 1 + spread].
  static constexpr float kLifetimeSpread = 0.25f;
  // How long after Play the last particle of a non-looping emitter can still be alive.
  float LongestRun() const { return duration + startLifetime * (1 + kLifetimeSpread); }

  void OnEnable() override;
  void Update() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float emitAccumulator_ = 0;
  RandomGenerator rng_{12345};
};

}  // namespace cc
