// Ease: the standard easing curves, as pure functions of elapsed time over duration.
//
// Every curve maps 0 to 0 and 1 to 1. Back curves overshoot by `overshootOrAmplitude` (1.70158 gives the
// classic 10 % overshoot); Elastic curves read it as their amplitude and take their period in seconds, so
// they depend on the duration as well as on the fraction.
#pragma once

namespace cc {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Overshoot of Back curves and amplitude of Elastic curves when none is named.
constexpr float kDefaultOvershoot = 1.70158f;

// Eased fraction for `time` seconds into a curve lasting `duration` seconds. `period` (Elastic only, in
// seconds) of 0 picks the default: 0.3 of the duration, 0.45 for InOutElastic. A duration of 0 or less
// counts as finished and gives 1.
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
               float period = 0);

}  // namespace cc
