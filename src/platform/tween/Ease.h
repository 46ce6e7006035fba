#pragma once
// Easing curves: how a tween's progress maps onto its value. These are Robert Penner's
// standard curves; the Back family overshoots by 1.70158, the Elastic family uses a
// period of 0.3 (0.45 for InOut) and an amplitude of 1.
namespace platform {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease every new tween starts with; sequences start linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at `t` (clamped to [0, 1]). Every curve passes through 0 at t = 0
// and 1 at t = 1; Back and Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);

}  // namespace platform
