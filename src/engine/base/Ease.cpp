/*
 * Turns elapsed time into a fraction clamped to 0..1 and bends it with a closed formula per curve,
 * keeping no state between calls. Polynomial, sine, exponential and circular curves need just that
 * fraction; Back curves also read s as their overshoot. Elastic curves read s as an amplitude and
 * measure their sine in seconds, so a helper first works out the phase that makes the wave meet
 * the end values. The bounce curves share one set of parabolas, mirrored or halved as needed.
 */
#include "base/Ease.h"

#include <cmath>

namespace cc {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kHalfPi = kPiF / 2;
constexpr float kTwoPi = kPiF * 2;

// Four parabolas of equal curvature, 7.5625 being 2.75 squared, each reaching 1 where it meets the
// next. At x = 2 / 2.75 the second arc gives 0.25 + 0.75 = 1; its low point of 0.75 lies at 1.5 /
// 2.75.
float OutBounce(float x) {
  if (x < 1 / 2.75f) return 7.5625f * x * x;
  if (x < 2 / 2.75f) {
    x -= 1.5f / 2.75f;
    return 7.5625f * x * x + 0.75f;
  }
  if (x < 2.5f / 2.75f) {
    x -= 2.25f / 2.75f;
    return 7.5625f * x * x + 0.9375f;
  }
  x -= 2.625f / 2.75f;
  return 7.5625f * x * x + 0.984375f;
}

float InBounce(float x) { return 1 - OutBounce(1 - x); }

// Shared set-up of the elastic curves: an amplitude below 1 cannot reach the target, so it is raised to 1
// and the phase shift falls back to a quarter period.
struct ElasticShape {
  float amplitude;
  float period;
  float shift;
};

ElasticShape Elastic(float amplitude, float period) {
  if (amplitude < 1) return {1, period, period / 4};
  // Chosen so that amplitude * sin(-shift * 2 pi / period) is -1, which makes OutElastic start
  // from 0. An amplitude of 1.70158 shifts by about a tenth of the period.
  return {amplitude, period, period / kTwoPi * std::asin(1 / amplitude)};
}

}  // namespace

float Evaluate(Ease ease, float time, float duration, float s, float period) {
  if (duration <= 0) return 1;
  float x = time / duration;
  if (x <= 0) x = 0;
  // The exact tests against 0 and 1 and the square roots below depend on this range.
  if (x >= 1) x = 1;
  switch (ease) {
    case Ease::Linear:
      return x;
    case Ease::InSine:
      return 1 - std::cos(x * kHalfPi);
    case Ease::OutSine:
      return std::sin(x * kHalfPi);
    case Ease::InOutSine:
      return -(std::cos(kPiF * x) - 1) / 2;
    case Ease::InQuad:
      return x * x;
    case Ease::OutQuad:
      return -x * (x - 2);
    case Ease::InOutQuad: {
      float y = 2 * x;
      if (y < 1) return y * y / 2;
      float z = y - 1;
      // Second half: x = 0.75 gives z = 0.5 and a result of 0.875, as far below 1 as the result
      // for x = 0.25 is above 0.
      return -(z * (z - 2) - 1) / 2;
    }
    case Ease::InCubic:
      return x * x * x;
    case Ease::OutCubic: {
      float z = x - 1;
      return z * z * z + 1;
    }
    case Ease::InOutCubic: {
      float y = 2 * x;
      if (y < 1) return y * y * y / 2;
      float z = y - 2;
      return (z * z * z + 2) / 2;
    }
    case Ease::InQuart:
      return x * x * x * x;
    case Ease::OutQuart: {
      float z = x - 1;
      return 1 - z * z * z * z;
    }
    case Ease::InOutQuart: {
      float y = 2 * x;
      if (y < 1) return y * y * y * y / 2;
      float z = y - 2;
      return -(z * z * z * z - 2) / 2;
    }
    case Ease::InQuint:
      return x * x * x * x * x;
    case Ease::OutQuint: {
      float z = x - 1;
      return z * z * z * z * z + 1;
    }
    case Ease::InOutQuint: {
      float y = 2 * x;
      if (y < 1) return y * y * y * y * y / 2;
      float z = y - 2;
      return (z * z * z * z * z + 2) / 2;
    }
    case Ease::InExpo:
      // At 0 the power alone would give 1/1024.
      return x == 0 ? 0 : std::exp2(10 * (x - 1));
    case Ease::OutExpo:
      return x == 1 ? 1 : 1 - std::exp2(-10 * x);
    case Ease::InOutExpo: {
      if (x == 0) return 0;
      if (x == 1) return 1;
      float y = 2 * x;
      if (y < 1) return std::exp2(10 * (y - 1)) / 2;
      return (2 - std::exp2(-10 * (y - 1))) / 2;
    }
    case Ease::InCirc:
      return 1 - std::sqrt(1 - x * x);
    case Ease::OutCirc: {
      float z = x - 1;
      return std::sqrt(1 - z * z);
    }
    case Ease::InOutCirc: {
      float y = 2 * x;
      if (y < 1) return (1 - std::sqrt(1 - y * y)) / 2;
      float z = y - 2;
      return (std::sqrt(1 - z * z) + 1) / 2;
    }
    case Ease::InBack:
      return x * x * ((s + 1) * x - s);
    case Ease::OutBack: {
      float z = x - 1;
      return z * z * ((s + 1) * z + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the larger factor keeps the overshoot near 10 % for
      // the default s.
      float k = s * 1.525f;
      float y = 2 * x;
      if (y < 1) return y * y * ((k + 1) * y - k) / 2;
      float z = y - 2;
      return (z * z * ((k + 1) * z + k) + 2) / 2;
    }
    // The elastic curves pin their ends: the decaying sine alone would stop a hair away from 0 and 1.
    case Ease::InElastic: {
      if (x == 0) return 0;
      if (x == 1) return 1;
      ElasticShape e = Elastic(s, period > 0 ? period : duration * 0.3f);
      float z = x - 1;
      return -(e.amplitude * std::exp2(10 * z) * std::sin((z * duration - e.shift) * kTwoPi / e.period));
    }
    case Ease::OutElastic: {
      if (x == 0) return 0;
      if (x == 1) return 1;
      ElasticShape e = Elastic(s, period > 0 ? period : duration * 0.3f);
      return e.amplitude * std::exp2(-10 * x) * std::sin((x * duration - e.shift) * kTwoPi / e.period) + 1;
    }
    case Ease::InOutElastic: {
      if (x == 0) return 0;
      if (x == 1) return 1;
      ElasticShape e = Elastic(s, period > 0 ? period : duration * 0.45f);
      // Runs from -1 to 1; at 0 the wave is -1 / amplitude, so both branches meet at 0.5.
      float z = 2 * x - 1;
      float wave = std::sin((z * duration - e.shift) * kTwoPi / e.period);
      if (z < 0) return -0.5f * e.amplitude * std::exp2(10 * z) * wave;
      return 0.5f * e.amplitude * std::exp2(-10 * z) * wave + 1;
    }
    case Ease::InBounce:
      return InBounce(x);
    case Ease::OutBounce:
      return OutBounce(x);
    case Ease::InOutBounce:
      if (x < 0.5f) return InBounce(x * 2) / 2;
      return OutBounce(x * 2 - 1) / 2 + 0.5f;
  }
  return x;
}

}  // namespace cc
