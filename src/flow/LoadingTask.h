#pragma once
// The loading screen's frame-stepped task: it follows a background scene load with a
// progress bar and a percentage, and lets the loaded scene take over once nearly done.
//
// The engine holds a scene's progress at 0.9 until it may activate, so the bar fills to
// 90 % at most one full bar per second, then jumps to full and lets the scene in; the
// text keeps following until the load is done.
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class LoadingTask {
 public:
  // Shown progress from which the loaded scene may take over.
  static constexpr float activationProgress = 0.9f;

  // Both widgets are optional: a missing one is simply not updated.
  LoadingTask(std::shared_ptr<platform::AsyncOperation> operation, platform::Ref<platform::Slider> slider,
              platform::Ref<platform::Text> percentage);

  // One frame of the task, `deltaTime` being the frame's scaled time. False once the
  // task has ended: the load is done, or it failed (the engine has named the file).
  bool Step(float deltaTime);

  float displayedProgress() const { return _displayedProgress; }

  // "{0} %" of a progress between 0 and 1, cut to a whole percent.
  static std::string PercentageText(float progress);

 private:
  std::shared_ptr<platform::AsyncOperation> _operation;
  platform::Ref<platform::Slider> _slider;
  platform::Ref<platform::Text> _percentage;
  float _displayedProgress = 0.f;
};

}  // namespace game
