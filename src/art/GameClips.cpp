// The game's clips, each built from a short recipe.
//
// Recipes aim for soft, rounded sounds that sit well together at the volumes the game plays them:
// every note has an eased attack and a decaying tail, harsh partials are filtered off, and the
// ambience is a C major pad so the bright clips (blip, jingle, coin, chimes), which sit in C, never
// clash with it. Loops are made seamless; every other clip starts and ends on silence.
#include "art/GameClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "audio/AudioSynth.h"
#include "base/Math.h"

namespace cc {

namespace {

using synth::Frames;
using synth::kLowRate;
using synth::kRate;
using synth::Samples;

// A clip being built: its samples and their rate. Most recipes run at kLowRate, as none of them
// has anything above about 7 kHz; the three short bright clicks and dings keep the full rate.
struct Draft {
  int fs;
  Samples s;
  bool seamless = false;
  Draft(float seconds, int rate) : fs(rate), s(Frames(seconds, rate)) {}
  float Time(size_t i) const { return static_cast<float>(i) / static_cast<float>(fs); }
  int Frame(float t) const { return Frames(t, fs); }
  int Size() const { return static_cast<int>(s.size()); }
};

// Every one-shot ends here: no offset, a set peak, and eased ends so it never clicks.
Draft Finish(Draft d, float peak, float fadeOut = 0.01f) {
  synth::RemoveDc(d.s);
  synth::Normalize(d.s, peak);
  synth::FadeEdges(d.s, 0.0015f, fadeOut, d.fs);
  return d;
}

// Every loop ends here: no offset, a seamless join, a set peak.
Draft FinishLoop(Draft d, float crossfade, float peak) {
  synth::RemoveDc(d.s);
  synth::MakeSeamless(d.s, d.Frame(crossfade));
  synth::Normalize(d.s, peak);
  d.seamless = true;
  return d;
}

// A struck, decaying tone: partial k at ratio[k] times hz, amplitude amp[k], its decay shortened
// for the higher partials the way struck metal and bells lose their brightness first.
template <size_t N>
void AddStruck(Draft& d, float start, float hz, float amp, float decay, const std::array<float, N>& ratio,
               const std::array<float, N>& partialAmp, float attack = 0.002f) {
  const int first = d.Frame(start);
  const float fs = static_cast<float>(d.fs);
  synth::ResonatorBank<N> partials;
  std::array<float, N> gain{}, factor{}, tone{};
  int n = 0;
  for (size_t k = 0; k < N; ++k) {
    float f = hz * ratio[k];
    if (f >= 0.45f * fs) continue;
    float decayK = decay / (1.0f + 0.6f * static_cast<float>(k));
    partials.Set(k, f, 0, d.fs);
    gain[k] = amp * partialAmp[k];
    factor[k] = std::exp(-1.0f / (decayK * fs));
    n = std::max(n, d.Frame(attack + decayK * 7));
  }
  n = std::min(n, d.Size() - first);
  const int attackFrames = d.Frame(attack);
  for (int i = 0; i < n; ++i) {
    partials.Next(tone);
    float v = 0;
    for (size_t k = 0; k < N; ++k) v += gain[k] * tone[k];
    if (i < attackFrames) {
      v *= synth::Ease(static_cast<float>(i) / static_cast<float>(attackFrames));
    } else {
      for (size_t k = 0; k < N; ++k) gain[k] *= factor[k];
    }
    d.s[first + i] += v;
  }
}

// A burst of band-passed noise (a pop, a tick, the scrape at the start of a clank).
void AddBurst(Draft& d, synth::Noise& noise, float start, float centreHz, float q, float amp, float decay) {
  const int first = d.Frame(start);
  const int n = std::min(d.Size() - first, d.Frame(decay * 8 + 0.002f));
  auto band = synth::Biquad::BandPass(centreHz, q, d.fs);
  synth::Envelope env(0.0008f, decay, d.fs);
  for (int i = 0; i < n; ++i) d.s[first + i] += amp * env.Next() * band.Process(noise.Next());
}

// A short sine thump sliding down in pitch (a body landing, a cannon's pop).
void AddThump(Draft& d, float amp, float fromHz, float toHz, float decay) {
  synth::Oscillator osc(0, d.fs);
  const int n = std::min(d.Size(), d.Frame(decay * 5));
  for (int i = 0; i < n; ++i) {
    float t = d.Time(i);
    d.s[i] +=
        amp * synth::AttackDecay(t, 0.0015f, decay) * osc.Next(synth::Glide(t, fromHz, toHz, decay * 1.5f));
  }
}

// A car joins or leaves the chain: a soft bubble-like blip rising a fifth (C5 to G5). The game
// raises its pitch with the chain length, so it stays short and pure to sound good an octave up.
Draft ConnectBlip() {
  Draft d(0.22f, kRate);
  synth::Oscillator osc(0, d.fs);
  synth::OnePole smooth(6000, d.fs);
  for (size_t i = 0; i < d.s.size(); ++i) {
    float t = d.Time(i);
    float hz = synth::Glide(t, 523.25f, 783.99f, 0.06f);
    float env = synth::AttackDecay(t, 0.005f, 0.05f);
    d.s[i] = smooth.Process(env * osc.NextHarmonics(hz, std::array<float, 3>{1.0f, 0.2f, 0.06f}));
  }
  return Finish(std::move(d), 0.7f, 0.03f);
}

// A friendly double toot on two reeds a major third apart, the way car horns are tuned.
Draft Horn() {
  Draft d(0.62f, kLowRate);
  synth::Oscillator low(0, d.fs), high(0, d.fs), lowDetuned(0, d.fs);
  auto tone = synth::Biquad::LowPass(2200, 0.7f, d.fs);
  constexpr std::array<float, 8> kReed{1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.12f, 0.1f};
  for (size_t i = 0; i < d.s.size(); ++i) {
    float t = d.Time(i);
    float gate = synth::Gate(t, 0.0f, 0.13f, 0.012f, 0.03f) + synth::Gate(t, 0.18f, 0.44f, 0.012f, 0.05f);
    // Each toot bends up into pitch as the reed starts.
    float tootStart = t < 0.16f ? 0.0f : 0.18f;
    float bend = synth::Glide(std::max(0.0f, t - tootStart), 0.96f, 1.0f, 0.03f);
    float v = low.NextHarmonics(415.3f * bend, kReed) + 0.8f * high.NextHarmonics(523.25f * bend, kReed) +
              0.3f * lowDetuned.NextHarmonics(416.5f * bend, kReed);
    d.s[i] = tone.Process(gate * v);
  }
  synth::AddReverb(d.s, 0.15f, 0.3f, d.fs);
  return Finish(std::move(d), 0.6f, 0.04f);
}

// Tyres peeling away: a wavering squeal over a band of road noise and a low rumble, fading out as
// the car gets grip.
Draft Peel() {
  Draft d(0.8f, kLowRate);
  synth::Noise noise(0x9ee1);
  synth::Oscillator squeal(0, d.fs);
  auto hiss = synth::Biquad::BandPass(2600, 1.5f, d.fs);
  synth::OnePole rumbleA(220, d.fs), rumbleB(220, d.fs), soften(4500, d.fs);
  float hz = 0, grit = 0;
  for (size_t i = 0; i < d.s.size(); ++i) {
    float t = d.Time(i);
    float env = synth::Gate(t, 0.0f, 0.78f, 0.03f, 0.4f);
    // The wavering pitch and grit move slowly enough to update every 8 samples.
    if (i % 8 == 0) {
      float waver = 110.0f * synth::Sine(7.0 * t) + 55.0f * synth::Sine(13.3 * t + 0.2);
      hz = (1550.0f + waver) * synth::Glide(t, 1.12f, 0.86f, 0.7f);
      grit = 0.8f + 0.2f * synth::Sine(23.0 * t);
    }
    float tone = squeal.NextHarmonics(hz, std::array<float, 3>{1.0f, 0.3f, 0.1f}) * grit;
    float n = noise.Next();
    float v = 0.55f * tone + 0.35f * hiss.Process(n) + 1.6f * rumbleB.Process(rumbleA.Process(n));
    d.s[i] = soften.Process(env * v);
  }
  return Finish(std::move(d), 0.55f, 0.05f);
}

// A metallic clank: a dull thud, a scrape of noise and a few inharmonic ringing partials. Each
// variant has its own body (pitch and mode ratios) so repeated impacts do not sound copied.
struct ClankRecipe {
  float hz;
  std::array<float, 4> ratio;
  float decay;
  float burstHz;
  uint64_t seed;
};

constexpr std::array<ClankRecipe, 4> kClanks{{
    {380.0f, {1.0f, 2.76f, 5.40f, 8.93f}, 0.20f, 3200.0f, 0xc1a0},  // a bar
    {520.0f, {1.0f, 1.59f, 2.14f, 2.30f}, 0.16f, 4200.0f, 0xc1a1},  // a panel
    {450.0f, {1.0f, 2.32f, 4.25f, 6.63f}, 0.18f, 2800.0f, 0xc1a2},  // a tube
    {610.0f, {1.0f, 1.47f, 2.09f, 2.56f}, 0.13f, 3800.0f, 0xc1a3},  // a small plate
}};

Draft Clank(const ClankRecipe& r) {
  Draft d(0.55f, kLowRate);
  synth::Noise noise(r.seed);
  AddStruck(d, 0.0f, r.hz, 1.0f, r.decay, r.ratio, std::array<float, 4>{1.0f, 0.7f, 0.45f, 0.3f}, 0.0015f);
  AddBurst(d, noise, 0.0f, r.burstHz, 1.2f, 2.5f, 0.006f);
  AddThump(d, 0.9f, 150, 85, 0.03f);
  synth::AddReverb(d.s, 0.12f, 0.2f, d.fs);
  return Finish(std::move(d), 0.65f, 0.06f);
}

// The refusal: two short, low, slightly falling buzzes, rounded off so they nudge rather than scold.
Draft RefusalBuzz() {
  Draft d(0.36f, kLowRate);
  synth::Oscillator a(0, d.fs), b(0, d.fs);
  auto tone = synth::Biquad::LowPass(1300, 0.7f, d.fs);
  constexpr std::array<float, 9> kSquare{1.0f, 0, 1.0f / 3, 0, 1.0f / 5, 0, 1.0f / 7, 0, 1.0f / 9};
  for (size_t i = 0; i < d.s.size(); ++i) {
    float t = d.Time(i);
    float hz = t < 0.13f ? 146.83f : 138.59f;
    float gate = synth::Gate(t, 0.0f, 0.11f, 0.008f, 0.025f) + synth::Gate(t, 0.15f, 0.31f, 0.008f, 0.05f);
    float v = a.NextHarmonics(hz, kSquare) + 0.6f * b.NextHarmonics(hz + 1.7f, kSquare);
    d.s[i] = tone.Process(gate * v);
  }
  return Finish(std::move(d), 0.55f, 0.02f);
}

// A looping idle hum: a low harmonic-rich drone pulsing at half its firing rate, with a little
// filtered noise for the exhaust. 46 Hz repeats exactly in the one-second loop.
Draft EngineHum() {
  const float loop = 1.0f, crossfade = 0.1f;
  Draft d(loop + crossfade, kLowRate);
  synth::Noise noise(0xe9e);
  synth::OnePole exhaustA(300, d.fs), exhaustB(300, d.fs);
  auto tone = synth::Biquad::LowPass(900, 0.7f, d.fs);
  constexpr float kHz = 46.0f;
  constexpr std::array<float, 8> kAmps{1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f, 0.08f, 0.05f};
  // Harmonics 1-8, then the firing pulse at half the fundamental and the exhaust rasp at it.
  synth::ResonatorBank<10> bank;
  for (size_t k = 0; k < kAmps.size(); ++k) bank.Set(k, kHz * static_cast<float>(k + 1), 0, d.fs);
  bank.Set(8, kHz / 2, 0, d.fs);
  bank.Set(9, kHz, 0, d.fs);
  std::array<float, 10> osc{};
  for (size_t i = 0; i < d.s.size(); ++i) {
    bank.Next(osc);
    float v = 0;
    for (size_t k = 0; k < kAmps.size(); ++k) v += kAmps[k] * osc[k];
    float pulse = 1.0f + 0.25f * osc[8];
    float exhaust = exhaustB.Process(exhaustA.Process(noise.Next())) * (1.0f + 0.6f * osc[9]);
    d.s[i] = tone.Process(pulse * v + 2.5f * exhaust);
  }
  return FinishLoop(std::move(d), crossfade, 0.6f);
}

// Confetti: the pop of the cannon, a scatter of little pops and a sprinkle of high chimes.
Draft Confetti() {
  Draft d(1.4f, kLowRate);
  synth::Noise noise(0xc0ff);
  auto& rng = noise.Generator();
  AddBurst(d, noise, 0.0f, 1200.0f, 0.8f, 1.6f, 0.012f);
  AddThump(d, 0.7f, 320, 90, 0.03f);
  for (int k = 0; k < 7; ++k)
    AddBurst(d, noise, rng.Range(0.06f, 0.55f), rng.Range(1500.0f, 4000.0f), 2.0f, rng.Range(0.8f, 1.6f),
             0.005f);
  // High chimes on a pentatonic scale so any overlap stays consonant.
  constexpr std::array<float, 5> kChimes{2093.0f, 2349.3f, 2637.0f, 3136.0f, 3520.0f};
  for (int k = 0; k < 10; ++k)
    AddStruck(d, rng.Range(0.05f, 0.75f), kChimes[rng.Range(0, 5)], rng.Range(0.12f, 0.25f),
              rng.Range(0.08f, 0.15f), std::array<float, 2>{1.0f, 2.0f}, std::array<float, 2>{1.0f, 0.15f});
  synth::AddReverb(d.s, 0.25f, 0.5f, d.fs);
  return Finish(std::move(d), 0.85f, 0.1f);
}

// A bell-like note for the jingles: warm partials with a faint inharmonic shimmer.
void AddBell(Draft& d, float start, float hz, float amp, float decay) {
  AddStruck(d, start, hz, amp, decay, std::array<float, 4>{1.0f, 2.0f, 3.0f, 4.2f},
            std::array<float, 4>{1.0f, 0.35f, 0.12f, 0.05f}, 0.004f);
}

// Won: a rising C major arpeggio landing on a held chord with a sparkle on top.
Draft WinJingle() {
  Draft d(1.6f, kLowRate);
  AddBell(d, 0.00f, 523.25f, 0.8f, 0.18f);
  AddBell(d, 0.09f, 659.26f, 0.8f, 0.18f);
  AddBell(d, 0.18f, 783.99f, 0.8f, 0.18f);
  AddBell(d, 0.27f, 1046.5f, 1.0f, 0.45f);
  AddBell(d, 0.27f, 659.26f, 0.35f, 0.45f);
  AddBell(d, 0.27f, 392.00f, 0.35f, 0.45f);
  AddStruck(d, 0.30f, 2093.0f, 0.15f, 0.25f, std::array<float, 1>{1.0f}, std::array<float, 1>{1.0f});
  synth::AddReverb(d.s, 0.3f, 0.55f, d.fs);
  return Finish(std::move(d), 0.75f, 0.1f);
}

// Lost: a gentle falling phrase (G, F sharp, F, then a long E with a slow vibrato), more "oh well"
// than failure.
Draft LoseJingle() {
  Draft d(1.9f, kLowRate);
  synth::Oscillator osc(0, d.fs);
  auto tone = synth::Biquad::LowPass(1800, 0.7f, d.fs);
  constexpr std::array<float, 5> kWarm{1.0f, 0.2f, 1.0f / 9, 0.0f, 1.0f / 25};
  constexpr std::array<float, 4> kStart{0.0f, 0.25f, 0.5f, 0.75f};
  constexpr std::array<float, 4> kHz{392.0f, 369.99f, 349.23f, 329.63f};
  for (size_t i = 0; i < d.s.size(); ++i) {
    float t = d.Time(i);
    int note = t < kStart[1] ? 0 : t < kStart[2] ? 1 : t < kStart[3] ? 2 : 3;
    bool last = note == 3;
    float end = kStart[note] + (last ? 0.75f : 0.23f);
    float gate = synth::Gate(t, kStart[note], end, 0.015f, last ? 0.45f : 0.06f);
    float vibrato =
        last ? 1.0f + 0.012f * synth::Sine(5.5 * (t - kStart[3])) * std::min(1.0f, (t - kStart[3]) * 4)
             : 1.0f;
    d.s[i] = tone.Process(gate * osc.NextHarmonics(kHz[note] * vibrato, kWarm));
  }
  synth::AddReverb(d.s, 0.25f, 0.5f, d.fs);
  return Finish(std::move(d), 0.5f, 0.1f);
}

// A coin: the classic two-step ding, B5 then a ringing E6.
Draft Coin() {
  Draft d(0.6f, kRate);
  synth::Oscillator first(0, d.fs);
  constexpr std::array<float, 3> kTone{1.0f, 0.0f, 0.2f};
  for (int i = 0; i < d.Frame(0.09f); ++i)
    d.s[i] +=
        0.8f * synth::Gate(d.Time(i), 0.0f, 0.085f, 0.002f, 0.012f) * first.NextHarmonics(987.77f, kTone);
  AddStruck(d, 0.07f, 1318.5f, 0.9f, 0.16f, std::array<float, 3>{1.0f, 2.0f, 3.0f},
            std::array<float, 3>{1.0f, 0.1f, 0.2f});
  synth::AddReverb(d.s, 0.15f, 0.3f, d.fs);
  return Finish(std::move(d), 0.6f, 0.05f);
}

// The calm background loop: a slowly breathing C major 9 pad over a soft wind.
Draft Ambience() {
  const float loop = 8.0f, crossfade = 0.5f;
  Draft d(loop + crossfade, kLowRate);
  synth::Noise noise(0xa3b1);
  synth::OnePole windA(450, d.fs), windB(450, d.fs);
  struct Voice {
    float hz, amp;
    double breathPeriod;
  };
  // C3, G3, E4, B4, D5: open voicing, each breathing on its own slow period.
  constexpr std::array<Voice, 5> kVoices{{{130.81f, 1.0f, 8.0},
                                          {196.00f, 0.7f, 4.0},
                                          {329.63f, 0.5f, 2.6667},
                                          {493.88f, 0.3f, 5.3333},
                                          {587.33f, 0.22f, 3.2}}};
  // Two slightly detuned sines per voice give a slow chorus.
  synth::ResonatorBank<2 * kVoices.size()> osc;
  for (size_t k = 0; k < kVoices.size(); ++k) {
    osc.Set(2 * k, kVoices[k].hz - 0.12f, 0, d.fs);
    osc.Set(2 * k + 1, kVoices[k].hz + 0.12f, 0.25, d.fs);
  }
  std::array<float, 2 * kVoices.size()> tone{};
  auto soften = synth::Biquad::LowPass(2500, 0.7f, d.fs);
  std::array<float, kVoices.size()> breath{};
  float gust = 0;
  for (size_t i = 0; i < d.s.size(); ++i) {
    // The slow swells change too little per sample to recompute every sample.
    if (i % 32 == 0) {
      double t = d.Time(i);
      for (size_t k = 0; k < kVoices.size(); ++k)
        breath[k] = kVoices[k].amp * (0.7f + 0.3f * synth::Sine(t / kVoices[k].breathPeriod + 0.1 * k));
      gust = 0.5f + 0.3f * synth::Sine(t / 8.0) + 0.2f * synth::Sine(t / 2.6667 + 0.3);
    }
    osc.Next(tone);
    float pad = 0;
    for (size_t k = 0; k < kVoices.size(); ++k) pad += breath[k] * (tone[2 * k] + tone[2 * k + 1]);
    float wind = windB.Process(windA.Process(noise.Next()));
    d.s[i] = soften.Process(pad + 6.0f * gust * wind);
  }
  return FinishLoop(std::move(d), crossfade, 0.5f);
}

// A button press: a short wooden tock.
Draft Click() {
  Draft d(0.07f, kRate);
  synth::Noise noise(0xc11c);
  AddStruck(d, 0.0f, 1400.0f, 1.0f, 0.012f, std::array<float, 2>{1.0f, 2.07f},
            std::array<float, 2>{1.0f, 0.4f}, 0.0008f);
  AddBurst(d, noise, 0.0f, 5000.0f, 1.0f, 0.6f, 0.002f);
  return Finish(std::move(d), 0.7f, 0.02f);
}

// A soft rush of air that swells and fades, its colour rising then falling.
Draft Woosh() {
  const float length = 0.55f;
  Draft d(length, kLowRate);
  synth::Noise noise(0x0005);
  auto band = synth::Biquad::BandPass(400, 1.2f, d.fs);
  for (size_t i = 0; i < d.s.size(); ++i) {
    float shape = synth::Sine(0.5 * d.Time(i) / length);
    if (i % 8 == 0) band.SetBandPass(400.0f * std::pow(6.0f, shape), 1.2f, d.fs);
    d.s[i] = shape * shape * band.Process(noise.Next());
  }
  return Finish(std::move(d), 0.5f, 0.02f);
}

// The opponent search: a soft sonar ping with one quieter echo.
Draft SearchPing() {
  Draft d(0.7f, kLowRate);
  constexpr std::array<float, 2> kRatio{1.0f, 2.0f}, kAmp{1.0f, 0.12f};
  AddStruck(d, 0.0f, 1046.5f, 1.0f, 0.09f, kRatio, kAmp, 0.006f);
  AddStruck(d, 0.14f, 1046.5f, 0.3f, 0.09f, kRatio, kAmp, 0.006f);
  synth::AddReverb(d.s, 0.2f, 0.4f, d.fs);
  return Finish(std::move(d), 0.45f, 0.05f);
}

// A goal icon lands on its counter: a soft thump under a short E6 tick, quieter than the coin.
Draft IconLand() {
  Draft d(0.18f, kRate);
  AddThump(d, 0.6f, 520.0f, 300.0f, 0.025f);
  AddStruck(d, 0.004f, 1318.5f, 0.55f, 0.035f, std::array<float, 2>{1.0f, 2.0f},
            std::array<float, 2>{1.0f, 0.15f});
  return Finish(std::move(d), 0.5f, 0.03f);
}

// A gift opens: a quick rising C major arpeggio of bells ending on a held C7, with a little air.
Draft GiftOpen() {
  Draft d(1.1f, kLowRate);
  constexpr std::array<float, 3> kRatio{1.0f, 2.0f, 3.0f}, kAmp{1.0f, 0.18f, 0.06f};
  constexpr std::array<float, 5> kNotes{1046.5f, 1318.5f, 1568.0f, 1760.0f, 2093.0f};
  for (size_t k = 0; k < kNotes.size(); ++k)
    AddStruck(d, 0.07f * static_cast<float>(k), kNotes[k], k + 1 == kNotes.size() ? 1.0f : 0.7f,
              k + 1 == kNotes.size() ? 0.28f : 0.12f, kRatio, kAmp, 0.004f);
  synth::AddReverb(d.s, 0.18f, 0.35f, d.fs);
  return Finish(std::move(d), 0.55f, 0.08f);
}

}  // namespace

AudioClipLibrary SynthesizeGameClips() {
  AudioClipLibrary lib;
  auto add = [&lib](std::string name, std::function<Draft()> recipe) {
    lib.Add(MakeAudioClip(std::move(name), [recipe = std::move(recipe)] {
      Draft d = recipe();
      return AudioSound{std::move(d.s), d.fs, d.seamless};
    }));
  };
  add("carConnectSound", ConnectBlip);
  add("carHornSound", Horn);
  add("carPeelSound", Peel);
  for (size_t i = 0; i < kClanks.size(); ++i)
    add("carMetalImpactSounds[" + std::to_string(i) + "]", [i] { return Clank(kClanks[i]); });
  add("wrongCarSelectionSound", RefusalBuzz);
  add("carEngineSound", EngineHum);
  add("confettiSound", Confetti);
  add("levelCompleteSound", WinJingle);
  add("gameoverSound", LoseJingle);
  add("coinSound", Coin);
  add("ambienceSound", Ambience);
  add("buttonClickSound", Click);
  add("wooshSound", Woosh);
  add("searchingSound", SearchPing);
  add("iconLandSound", IconLand);
  add("giftOpenSound", GiftOpen);
  return lib;
}

}  // namespace cc
