#pragma once
// An engine with one object to tween, stepped in frames of 1/64 s: a power of two, so
// the tween clocks add up exactly and the sampled times are the ones the test names.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace test {

inline constexpr float kFrame = 1.f / 64.f;

class TweenFixture : public ::testing::Test {
 protected:
  // Runs frames until `seconds` more of real time have passed.
  void Play(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // A float tween of `value` tied to the fixture's object.
  platform::TweenHandle TweenValue(float end, float seconds) {
    return platform::Tweens::To<float>(
        object, [this] { return value; }, [this](float v) { value = v; }, end, seconds);
  }

  platform::Engine engine;
  platform::GameObject& object = engine.scene().CreateObject("Tweened");
  float value = 0.f;
};

}  // namespace test
