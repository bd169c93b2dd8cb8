// AudioSynth: the small toolkit the clip recipes are written in.
//
// Oscillators read one shared sine table (cheap enough to build every clip at start-up), filters
// are the usual one-pole and biquad forms, and the reverb is a small Schroeder network. Everything
// works on float buffers at kRate (kLowRate for clips with nothing above a few kHz, where the lower
// rate halves the work for the same sound); noise comes from a seeded generator so clips are identical on
// every run and platform.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/Random.h"

namespace cc::synth {

constexpr int kRate = 44100;
constexpr int kLowRate = 22050;
using Samples = std::vector<float>;

inline int Frames(float seconds, int rate = kRate) {
  return static_cast<int>(seconds * static_cast<float>(rate) + 0.5f);
}

// sin(2*pi*phase) for a phase in cycles (any real; only the fraction matters).
float Sine(double phase);

// A sine oscillator whose frequency may change every sample.
class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0, int rate = kRate) : phase_(startPhase), rate_(rate) {}
  // The next sample of a sine at frequency hz.
  float Next(float hz) {
    float v = Sine(phase_);
    phase_ += static_cast<double>(hz) / rate_;
    if (phase_ >= 1.0) phase_ -= static_cast<double>(static_cast<long long>(phase_));
    return v;
  }
  // The next sample of a tone made of harmonics: harmonic k (1-based) at amplitude amps[k-1], those
  // near or above the Nyquist frequency left out.
  template <size_t N>
  float NextHarmonics(float hz, const std::array<float, N>& amps) {
    // sin(k x) from sin x and cos x by the Chebyshev recurrence: two table reads per sample.
    float s1 = Sine(phase_), c2 = 2.0f * Sine(phase_ + 0.25);
    float prev = 0, cur = s1, v = amps[0] * s1;
    size_t audible = static_cast<size_t>(0.45f * static_cast<float>(rate_) / hz);
    for (size_t k = 1; k < N && k < audible; ++k) {
      float next = c2 * cur - prev;
      prev = cur, cur = next;
      v += amps[k] * cur;
    }
    phase_ += static_cast<double>(hz) / rate_;
    if (phase_ >= 1.0) phase_ -= static_cast<double>(static_cast<long long>(phase_));
    return v;
  }

 private:
  double phase_;
  int rate_;
};

// N sines at fixed frequencies, by the two-term recurrence sin(x + w) = 2 cos(w) sin(x) - sin(x - w):
// one multiply per sample each, laid out so the compiler can run them side by side. For the long
// steady tones of loops and bells.
template <size_t N>
class ResonatorBank {
 public:
  // Sets sine i to hz at startPhase (in cycles).
  void Set(size_t i, float hz, double startPhase = 0, int rate = kRate);
  // Advances every sine; out[i] receives sine i's sample.
  void Next(std::array<float, N>& out) {
    for (size_t i = 0; i < N; ++i) {
      double y = k_[i] * y1_[i] - y2_[i];
      out[i] = static_cast<float>(y1_[i]);
      y2_[i] = y1_[i];
      y1_[i] = y;
    }
  }

 private:
  std::array<double, N> k_{}, y1_{}, y2_{};
};

// AttackDecay as a running envelope, one multiply per sample once the attack is over.
class Envelope {
 public:
  Envelope(float attack, float decay, int rate = kRate);
  float Next() {
    if (n_ < attackFrames_) return Rise(n_++);
    float v = level_;
    level_ *= factor_;
    return v;
  }

 private:
  float Rise(int n) const;
  int attackFrames_, n_ = 0;
  float level_ = 1, factor_;
};

// The raised-cosine ease from 0 to 1 over x in [0, 1] (clamped).
float Ease(float x);

// Attack then exponential decay: a raised-cosine rise over attack seconds, then e^(-t/decay).
float AttackDecay(float t, float attack, float decay);
// A gate with raised-cosine edges: 0 before start, rising over rampIn, falling over rampOut to 0 at end.
float Gate(float t, float start, float end, float rampIn, float rampOut);
// Exponential glide from a to b over time seconds, then b.
float Glide(float t, float a, float b, float time);

// One-pole low-pass (6 dB/octave).
class OnePole {
 public:
  explicit OnePole(float cutoffHz, int rate = kRate);
  void SetCutoff(float cutoffHz, int rate = kRate);
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1, y_ = 0;
};

// Second-order filter (RBJ forms).
class Biquad {
 public:
  static Biquad LowPass(float hz, float q, int rate = kRate);
  static Biquad HighPass(float hz, float q, int rate = kRate);
  static Biquad BandPass(float hz, float q, int rate = kRate);
  // Re-tunes a band-pass keeping its state (for sweeps).
  void SetBandPass(float hz, float q, int rate = kRate);
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Uniform white noise in [-1, 1] from a fixed seed.
class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed) {}
  // The top 24 bits scaled straight to [-1, 1): the generator's Range spends a division per draw.
  float Next() { return static_cast<float>(rng_.NextU32() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
  RandomGenerator& Generator() { return rng_; }

 private:
  RandomGenerator rng_;
};

// Adds a reverb tail: wet is the level of the reverberated signal, room (0..1) its length.
// The buffer should already hold silence at its end for the tail to ring into.
void AddReverb(Samples& s, float wet, float room, int rate = kRate);

// Scales the buffer so its largest magnitude is peak (a silent buffer stays silent).
void Normalize(Samples& s, float peak);
// Removes any constant offset so the clip rests on zero.
void RemoveDc(Samples& s);
// Raised-cosine fades at both ends so the clip starts and stops on zero.
void FadeEdges(Samples& s, float fadeIn, float fadeOut, int rate = kRate);
// Turns a buffer of length + crossfade frames into a seamless loop of length frames by blending
// its tail into its head, then rotates it to start on a gentle zero crossing.
void MakeSeamless(Samples& s, int crossfade);

template <size_t N>
void ResonatorBank<N>::Set(size_t i, float hz, double startPhase, int rate) {
  double w = 2.0 * 3.14159265358979323846 * hz / rate;
  double p = 2.0 * 3.14159265358979323846 * startPhase;
  k_[i] = 2.0 * std::cos(w);
  y1_[i] = std::sin(p);
  y2_[i] = std::sin(p - w);
}

}  // namespace cc::synth
