#pragma once
// Frame and game time, read by every component. The engine advances it once per frame;
// inside a physics step `deltaTime()` reads the fixed step, as game code expects.
namespace platform {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // The longest frame the simulation accepts; longer frames are clamped so a stall
  // never turns into a burst of physics steps.
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;

  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  // Scaled seconds since the current scene started.
  static float time() { return time_; }
  static float unscaledTime() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  static long frameCount() { return frameCount_; }

 private:
  friend class Engine;
  static inline float deltaTime_ = 0.f;
  static inline float unscaledDeltaTime_ = 0.f;
  static inline float fixedDeltaTime_ = kFixedDeltaTime;
  static inline float time_ = 0.f;
  static inline float unscaledTime_ = 0.f;
  static inline float timeScale_ = 1.f;
  static inline long frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace platform
