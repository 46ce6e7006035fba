#pragma once
// Decorative pulses that draw the eye: Breathe swells an object to `scaleMax` and back
// every second; ArrowBreathe bobs an arrow up by one unit and down every two seconds.
// Both run until their object is destroyed (the loops are the tween module's).
#include "platform/core/Component.h"

namespace game {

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
