#pragma once
// Decorative pulses that draw the eye: Breathe swells an object to `scaleMax` and back
// every second; ArrowBreathe bobs an arrow up by one unit and down every two seconds.
// Both run until their object is destroyed.
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace game {

// The endless loops behind them, for anything else that pulses or bobs (tutorial
// prompts, a hovering drone): to `scale` and back, `halfSeconds` each way; up by `rise`
// (down when negative) and back from where the object stands now.
void StartPulse(platform::Transform& transform, float scale, float halfSeconds);
void StartBob(platform::Transform& transform, float rise, float halfSeconds, platform::Ease ease = platform::Ease::Linear);

class Breathe : public platform::Component {
 public:
  static constexpr float kHalfPulseSeconds = 0.5f;

  float scaleMax = 1.f;  // the scale at the top of each pulse

 protected:
  void Awake() override;
};

class ArrowBreathe : public platform::Component {
 public:
  static constexpr float kHalfBobSeconds = 1.f;
  static constexpr float kBobHeight = 1.f;

 protected:
  void Start() override;
};

}  // namespace game
