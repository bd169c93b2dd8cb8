/*
 * Checks each easing curve returned by Evaluate against a second set of formulas in double
 * precision, and a few curves against fixed reference values. Oracle takes the fraction of the
 * curve that has passed and hands the elastic and bounce curves to their own helpers. The
 * parameterised tests run over kCurves, so a new curve needs both a case in Oracle and a row in
 * that table. The plain tests at the end cover overshoot, amplitude, period and a duration of
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Ease.h"

namespace cc {
namespace {

// Double-precision oracle written from the closed forms (x in [0, 1]) rather than from the piecewise
// in-out forms of the implementation, so a slip in either shows up as a mismatch.
constexpr double kPiD = 3.14159265358979323846;

// Four parabolas with the same steepness, each reaching exactly 1 where it meets the next. Their
// low points are 0, 0.75, 0.9375 and 0.984375. For x = 0.5, x * d is 1.375, so the second arc
// applies: (1.375 - 1.5)^2 + 0.75 = 0.765625.
double OracleOutBounce(double x) {
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
  if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
  return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

// Elastic in seconds: t = x * d, amplitude a, period p.
double OracleElastic(Ease e, double x, double d, double a, double p) {
  // The decay factor at the far end is 2^-10, not 0, so the formulas below miss the exact end
  // value. Both ends are therefore returned directly.
  if (x == 0) return 0;
  if (x == 1) return 1;
  // A period of 0 stands for the default, a fixed share of the duration: 0.3 * d, or 0.45 * d for
  // the in-out curve.
  if (p == 0) p = d * (e == Ease::InOutElastic ? 0.45 : 0.3);
  double q;
  // asin(1 / a) has no real value for a below 1, so the amplitude is raised to 1. The shift is
  // then a quarter period, which is what the other branch gives for a = 1.
  if (a < 1) {
    a = 1;
    q = p / 4;
  } else {
    // This shift makes a * sin(-q * 2 * pi / p) equal -1, so the out curve starts at -1 + 1 = 0
    // and the in-out curve passes through 0.5 at its middle.
    q = p / (2 * kPiD) * std::asin(1 / a);
  }
  double t = x * d;
  switch (e) {
    case Ease::OutElastic:
      return a * std::pow(2, -10 * t / d) * std::sin((t - q) * 2 * kPiD / p) + 1;
    case Ease::InElastic:
      return -a * std::pow(2, 10 * (t - d) / d) * std::sin((t - d - q) * 2 * kPiD / p);
    default: {
      double u = 2 * x - 1;  // -1 .. 1 across the curve
      double wave = std::sin((u * d - q) * 2 * kPiD / p);
      if (u < 0) return -0.5 * a * std::pow(2, 10 * u) * wave;
      return 0.5 * a * std::pow(2, -10 * u) * wave + 1;
    }
  }
}

// Here s is the overshoot for the back curves and the amplitude for the elastic ones. Its default
// has to equal the default inside Evaluate, because the tests over all curves leave that argument
// out on both sides.
double Oracle(Ease e, double x, double s = 1.70158) {
  const double c2 = s * 1.525;
  switch (e) {
    case Ease::Linear:
      return x;
    case Ease::InSine:
      return 1 - std::cos(x * kPiD / 2);
    case Ease::OutSine:
      return std::sin(x * kPiD / 2);
    case Ease::InOutSine:
      return -(std::cos(kPiD * x) - 1) / 2;
    case Ease::InQuad:
      return x * x;
    case Ease::OutQuad:
      return 1 - (1 - x) * (1 - x);
    case Ease::InOutQuad:
      return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2;
    case Ease::InCubic:
      return std::pow(x, 3);
    case Ease::OutCubic:
      return 1 - std::pow(1 - x, 3);
    case Ease::InOutCubic:
      return x < 0.5 ? 4 * std::pow(x, 3) : 1 - std::pow(-2 * x + 2, 3) / 2;
    case Ease::InQuart:
      return std::pow(x, 4);
    case Ease::OutQuart:
      return 1 - std::pow(1 - x, 4);
    case Ease::InOutQuart:
      return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2;
    case Ease::InQuint:
      return std::pow(x, 5);
    case Ease::OutQuint:
      return 1 - std::pow(1 - x, 5);
    case Ease::InOutQuint:
      return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2;
    case Ease::InExpo:
      // Without the special case the curve would start at 2^-10, about 0.00098, instead of 0. The
      // other expo curves need the same care at their ends.
      return x == 0 ? 0 : std::pow(2, 10 * x - 10);
    case Ease::OutExpo:
      return x == 1 ? 1 : 1 - std::pow(2, -10 * x);
    case Ease::InOutExpo:
      if (x == 0 || x == 1) return x;
      return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - x * x);
    case Ease::OutCirc:
      return std::sqrt(1 - (x - 1) * (x - 1));
    case Ease::InOutCirc:
      return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
    case Ease::InBack:
      return (s + 1) * x * x * x - s * x * x;
    case Ease::OutBack:
      return 1 + (s + 1) * std::pow(x - 1, 3) + s * std::pow(x - 1, 2);
    case Ease::InOutBack:
      // Each half is a back curve run at double speed and half height, with the larger overshoot
      // c2. At x = 0.25, c2 is about 2.595 and the result is 0.25 * (1.797 - 2.595) / 2, about
      // -0.0997.
      return x < 0.5 ? std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2) / 2
                     : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (2 * x - 2) + c2) + 2) / 2;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return OracleElastic(e, x, 1, s, 0);
    case Ease::InBounce:
      // An in curve is the out curve turned by half a turn: at x = 0.25 it is 1 -
      // OracleOutBounce(0.75) = 1 - 0.972656 = 0.027344.
      return 1 - OracleOutBounce(1 - x);
    case Ease::OutBounce:
      return OracleOutBounce(x);
    case Ease::InOutBounce:
      return x < 0.5 ? (1 - OracleOutBounce(1 - 2 * x)) / 2 : (1 + OracleOutBounce(2 * x - 1)) / 2;
  }
  return -1;
}

struct Curve {
  Ease ease;
  const char* name;
};

const Curve kCurves[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

class EveryCurve : public testing::TestWithParam<Curve> {};

// Quarters are exact in float, so the cast gives Evaluate the very same x as the oracle. The point
// 0.5 also lands on the switch between the halves of the in-out curves.
TEST_P(EveryCurve, MatchesTheOracleAtQuarterPoints) {
  const Curve c = GetParam();
  for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(x), 1), Oracle(c.ease, x), 3e-6) << "x = " << x;
  }
}

// Compares with EXPECT_EQ on purpose of the contract: the ends must be exactly 0 and 1, even for a
// duration such as 0.37 that has no exact binary form.
TEST_P(EveryCurve, StartsAtZeroAndEndsAtOneForAnyDuration) {
  const Curve c = GetParam();
  EXPECT_EQ(Evaluate(c.ease, 0, 0.37f), 0.0f);
  EXPECT_EQ(Evaluate(c.ease, 0.37f, 0.37f), 1.0f);
}

TEST_P(EveryCurve, DependsOnlyOnTheFractionWithDefaultSettings) {
  // Elastic's default period scales with the duration, so no curve changes shape with the duration.
  const Curve c = GetParam();
  for (float x : {0.2f, 0.6f, 0.9f})
    EXPECT_NEAR(Evaluate(c.ease, x * 2.5f, 2.5f), Evaluate(c.ease, x, 1), 2e-6);
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryCurve, testing::ValuesIn(kCurves),
                         [](const testing::TestParamInfo<Curve>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and requires them to be unique, which limits what Curve::name
                           // may hold.
                           return std::string(info.param.name);
                         });

// The published reference values, to six decimals.
struct Reference {
  Ease ease;
  double at25, at50, at75;
};

// These numbers do not pass through Oracle, so they also catch a mistake shared by both sets of
// formulas. Rounding to six decimals uses up to 0.5e-6 of the 1.5e-6 tolerance.
TEST(Ease, ReproducesThePublishedReferenceValues) {
  const Reference refs[] = {
      {Ease::OutQuad, 0.4375, 0.75, 0.9375},
      {Ease::InOutSine, 0.146447, 0.5, 0.853553},
      {Ease::OutBack, 0.817410, 1.087697, 1.064137},
      {Ease::InOutBack, -0.099682, 0.5, 1.099682},
      {Ease::OutElastic, 0.700844, 0.978366, 1.005524},
      {Ease::OutBounce, 0.472656, 0.765625, 0.972656},
      {Ease::InExpo, 0.005524, 0.03125, 0.176777},
  };
  for (const Reference& r : refs) {
    SCOPED_TRACE(static_cast<int>(r.ease));
    EXPECT_NEAR(Evaluate(r.ease, 0.25f, 1), r.at25, 1.5e-6);
    EXPECT_NEAR(Evaluate(r.ease, 0.5f, 1), r.at50, 1.5e-6);
    EXPECT_NEAR(Evaluate(r.ease, 0.75f, 1), r.at75, 1.5e-6);
  }
}

TEST(Ease, BackTakesItsOvershoot) {
  // The car drives use OutBack with overshoots 0.8 and 1.0, written 1 + (s + 1)(t - 1)^3 + s(t - 1)^2.
  for (double s : {0.8, 1.0, 2.5}) {
    for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      float fs = static_cast<float>(s), fx = static_cast<float>(x);
      EXPECT_NEAR(Evaluate(Ease::OutBack, fx, 1, fs), Oracle(Ease::OutBack, x, s), 2e-6) << s << " " << x;
      EXPECT_NEAR(Evaluate(Ease::InBack, fx, 1, fs), Oracle(Ease::InBack, x, s), 2e-6) << s << " " << x;
      EXPECT_NEAR(Evaluate(Ease::InOutBack, fx, 1, fs), Oracle(Ease::InOutBack, x, s), 2e-6) << s << " " << x;
    }
  }
  // Overshoot 0.8 peaks lower than 1.0, which peaks lower than the default.
  EXPECT_LT(Evaluate(Ease::OutBack, 0.6f, 1, 0.8f), Evaluate(Ease::OutBack, 0.6f, 1, 1.0f));
  // At 0.6 the out curve equals 0.936 + 0.096 * s, which gives 1.0128 for 0.8, 1.032 for 1.0 and
  // about 1.0994 for the default 1.70158.
  EXPECT_LT(Evaluate(Ease::OutBack, 0.6f, 1, 1.0f), Evaluate(Ease::OutBack, 0.6f, 1));
}

// Rows with period 0 use the default: 0.15 for a duration of 0.5, and 1.35 for the in-out curve
// over 3 seconds. An amplitude of 0.4 must behave as 1.
TEST(Ease, ElasticPeriodIsInSecondsAndAmplitudeBelowOneIsRaised) {
  struct Case {
    Ease ease;
    float duration, amplitude, period;
  };
  const Case cases[] = {
      {Ease::OutElastic, 2.0f, 1.70158f, 0.5f},   {Ease::InElastic, 2.0f, 1.70158f, 0.5f},
      {Ease::InOutElastic, 2.0f, 1.70158f, 0.5f}, {Ease::OutElastic, 0.5f, 0.4f, 0},
      {Ease::InElastic, 0.5f, 0.4f, 0},           {Ease::InOutElastic, 3.0f, 2.0f, 0},
  };
  for (const Case& c : cases) {
    for (double x : {0.1, 0.25, 0.5, 0.75, 0.9}) {
      // Rounding x to float shifts the phase slightly, and a period of 0.5 over 2 seconds fits
      // four waves into the curve, which magnifies the shift. The tolerance below is wider than in
      // the other tests.
      float t = static_cast<float>(x) * c.duration;
      EXPECT_NEAR(Evaluate(c.ease, t, c.duration, c.amplitude, c.period),
                  OracleElastic(c.ease, x, c.duration, c.amplitude, c.period), 1e-5)
          << static_cast<int>(c.ease) << " d=" << c.duration << " x=" << x;
    }
  }
  // An explicit period makes the shape depend on the duration.
  EXPECT_GT(std::fabs(Evaluate(Ease::OutElastic, 0.3f, 1, 1.70158f, 0.5f) -
                      Evaluate(Ease::OutElastic, 0.6f, 2, 1.70158f, 0.5f)),
            0.01f);
}

// Dividing time by duration would be 0 / 0 here, which is not a number; the expected result is the
// end value.
TEST(Ease, ZeroDurationCountsAsFinished) { EXPECT_EQ(Evaluate(Ease::InQuad, 0, 0), 1.0f); }

}  // namespace
}  // namespace cc
