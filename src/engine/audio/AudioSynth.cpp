/*
 * Supplies the oscillator, envelope, filter and buffer-finishing maths for building sounds. Ease
 * and the attacks, gates and fades shaped by it read one sine table, filled on first use. Filters
 * and envelopes carry state from sample to sample in small objects, while the functions from
 * AddReverb down rewrite a whole buffer in place.
 */
#include "audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"

namespace cc::synth {
namespace {

constexpr int kTableSize = 4096;

// The extra last entry closes the cycle, giving interpolation from step 4095 a right-hand
// neighbour.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
    return t;
  }();
  return table;
}

}  // namespace

// 0.5 - 0.5 cos(pi x), read from the sine table.
float Ease(float x) { return 0.5f - 0.5f * Sine(0.5 * Mathf::Clamp01(x) + 0.25); }

float Sine(double phase) {
  const auto& table = SineTable();
  // Truncation rather than floor: floor is a library call on baseline x86-64.
  double frac = phase - static_cast<double>(static_cast<long long>(phase));
  // Truncation leaves negative phases a negative fraction: -0.25 becomes 0.75, table position
  // 3072, which reads -1.
  if (frac < 0) frac += 1.0;
  double pos = frac * kTableSize;
  int i = static_cast<int>(pos);
  float f = static_cast<float>(pos - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

float AttackDecay(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return Ease(t / attack);
  return std::exp(-(t - attack) / decay);
}

// At least one attack frame keeps Rise from dividing by zero. The factor is the decay over one
// sample, so after decay seconds the level is down to about 0.37.
Envelope::Envelope(float attack, float decay, int rate)
    : attackFrames_(std::max(1, Frames(attack, rate))),
      factor_(std::exp(-1.0f / (decay * static_cast<float>(rate)))) {}

float Envelope::Rise(int n) const { return Ease(static_cast<float>(n) / static_cast<float>(attackFrames_)); }

float Gate(float t, float start, float end, float rampIn, float rampOut) {
  if (t <= start || t >= end) return 0;
  float in = t - start < rampIn ? Ease((t - start) / rampIn) : 1.0f;
  float out = end - t < rampOut ? Ease((end - t) / rampOut) : 1.0f;
  // Taking the smaller ramp lets the edges overlap: a gate from 0 to 1 s with 0.8 s ramps peaks at
  // about 0.69 halfway.
  return std::min(in, out);
}

// Moves by equal ratios, so 400 to 100 over 1 s passes 200 at 0.5 s. Both ends must be non-zero
// and of the same sign.
float Glide(float t, float a, float b, float time) {
  if (t >= time) return b;
  return a * std::pow(b / a, std::max(t, 0.0f) / time);
}

OnePole::OnePole(float cutoffHz, int rate) { SetCutoff(cutoffHz, rate); }

void OnePole::SetCutoff(float cutoffHz, int rate) {
  a_ = 1.0f - std::exp(-2.0f * kPi * cutoffHz / static_cast<float>(rate));
}

namespace {
struct Rbj {
  float cw, alpha;
  Rbj(float hz, float q, int rate) {
    float fs = static_cast<float>(rate);
    // Holding the frequency below half the rate keeps sin(w), and so alpha, positive: at 22050, a
    // request for 12000 Hz becomes 10804.5.
    float w = 2.0f * kPi * std::min(hz, 0.49f * fs) / fs;
    cw = std::cos(w);
    alpha = std::sin(w) / (2.0f * q);
  }
};
}  // namespace

Biquad Biquad::LowPass(float hz, float q, int rate) {
  Rbj r(hz, q, rate);
  Biquad b;
  // Dividing every coefficient by a0 here spares Process a division per sample.
  float a0 = 1 + r.alpha;
  b.b0_ = (1 - r.cw) / 2 / a0;
  b.b1_ = (1 - r.cw) / a0;
  b.b2_ = b.b0_;
  b.a1_ = -2 * r.cw / a0;
  b.a2_ = (1 - r.alpha) / a0;
  return b;
}

Biquad Biquad::HighPass(float hz, float q, int rate) {
  Rbj r(hz, q, rate);
  Biquad b;
  float a0 = 1 + r.alpha;
  b.b0_ = (1 + r.cw) / 2 / a0;
  b.b1_ = -(1 + r.cw) / a0;
  b.b2_ = b.b0_;
  b.a1_ = -2 * r.cw / a0;
  b.a2_ = (1 - r.alpha) / a0;
  return b;
}

Biquad Biquad::BandPass(float hz, float q, int rate) {
  Biquad b;
  b.SetBandPass(hz, q, rate);
  return b;
}

// Only coefficients change; the stored past samples stay, so a sweep does not restart the filter.
void Biquad::SetBandPass(float hz, float q, int rate) {
  // Constant 0 dB peak gain form.
  Rbj r(hz, q, rate);
  float a0 = 1 + r.alpha;
  b0_ = r.alpha / a0;
  b1_ = 0;
  b2_ = -r.alpha / a0;
  a1_ = -2 * r.cw / a0;
  a2_ = (1 - r.alpha) / a0;
}

namespace {

// Feedback comb with a damped loop (the classic Schroeder/Moorer building block).
class Comb {
 public:
  Comb(int length, float feedback, float damp) : buf_(length), feedback_(feedback), damp_(damp) {}
  float Process(float x) {
    float y = buf_[pos_];
    // A low-pass inside the loop, so high frequencies die away faster with each pass.
    store_ = y * (1 - damp_) + store_ * damp_;
    buf_[pos_] = x + store_ * feedback_;
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
  }

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
  float feedback_, damp_, store_ = 0;
};

class Allpass {
 public:
  explicit Allpass(int length) : buf_(length) {}
  float Process(float x) {
    float b = buf_[pos_];
    float y = b - x;
    buf_[pos_] = x + b * 0.5f;
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
  }

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
};

}  // namespace

void AddReverb(Samples& s, float wet, float room, int rate) {
  // Mutually prime delays near 30-40 ms keep the echoes from lining up into a flutter.
  auto delay = [rate](int frames) { return std::max(1, frames * rate / kRate); };
  // Runs from 0.70 to 0.98, staying below 1 so that the echoes die out.
  float feedback = 0.70f + 0.28f * Mathf::Clamp01(room);
  std::array<Comb, 4> combs{Comb(delay(1557), feedback, 0.35f), Comb(delay(1617), feedback, 0.35f),
                            Comb(delay(1491), feedback, 0.35f), Comb(delay(1422), feedback, 0.35f)};
  std::array<Allpass, 2> allpasses{Allpass(delay(556)), Allpass(delay(441))};
  float gain = wet * 0.25f;
  for (float& x : s) {
    float in = x * 0.5f;
    float y = 0;
    for (auto& c : combs) y += c.Process(in);
    for (auto& a : allpasses) y = a.Process(y);
    x += gain * y;
  }
}

void Normalize(Samples& s, float peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  // A silent buffer would otherwise divide by zero.
  if (m <= 0) return;
  float k = peak / m;
  for (float& x : s) x *= k;
}

void RemoveDc(Samples& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float x : s) sum += x;
  float mean = static_cast<float>(sum / static_cast<double>(s.size()));
  for (float& x : s) x -= mean;
}

void FadeEdges(Samples& s, float fadeIn, float fadeOut, int rate) {
  int n = static_cast<int>(s.size());
  // Each fade is cut to the buffer's length, and a zero-length fade skips its loop and the
  // division in it.
  int in = std::min(n, Frames(fadeIn, rate)), out = std::min(n, Frames(fadeOut, rate));
  for (int i = 0; i < in; ++i) s[i] *= Ease(static_cast<float>(i) / static_cast<float>(in));
  for (int i = 0; i < out; ++i) s[n - 1 - i] *= Ease(static_cast<float>(i) / static_cast<float>(out));
}

void MakeSeamless(Samples& s, int crossfade) {
  // With 1000 samples and a crossfade of 100, 900 are kept and samples 900 to 999 blend into 0 to
  // 99. Sample 0 becomes the old 900, the natural successor of 899. A buffer too short for this is
  // left as it was.
  int length = static_cast<int>(s.size()) - crossfade;
  if (length <= crossfade || crossfade <= 0) return;
  // The head fades in while the material that followed the loop point fades out over it, so the
  // last kept sample runs straight on into what is now the first.
  for (int i = 0; i < crossfade; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(crossfade);
    s[i] = s[i] * t + s[length + i] * (1 - t);
  }
  s.resize(length);
  // Start on the zero crossing with the smallest step, so the clip also starts and ends at rest.
  int best = 0;
  float bestStep = 1e9f;
  for (int i = 1; i < length; ++i) {
    float a = s[i - 1], b = s[i];
    if ((a <= 0 && b > 0) || (a >= 0 && b < 0)) {
      float step = std::fabs(b - a) + std::fabs(b);
      if (step < bestStep) bestStep = step, best = i;
    }
  }
  // Rotating a loop keeps all neighbours together, the join included. With no crossing found, best
  // is 0 and nothing moves.
  std::rotate(s.begin(), s.begin() + best, s.end());
}

}  // namespace cc::synth
