#include "flow/LoadingTask.h"

#include <utility>

#include "platform/core/Math.h"

namespace game {

LoadingTask::LoadingTask(std::shared_ptr<platform::AsyncOperation> operation, platform::Ref<platform::Slider> slider,
                         platform::Ref<platform::Text> percentage)
    : _operation(std::move(operation)), _slider(std::move(slider)), _percentage(std::move(percentage)) {
  if (_slider) _slider->SetValue(0.f);
}

bool LoadingTask::Step(float deltaTime) {
  // A scene that could not be built never becomes done; waiting on it would spin forever.
  if (!_operation || _operation->isDone || _operation->failed) return false;
  _displayedProgress = platform::MoveTowards(_displayedProgress, _operation->progress, deltaTime);
  if (_slider) _slider->SetValue(_displayedProgress);
  if (_displayedProgress >= activationProgress) {
    if (_slider) _slider->SetValue(1.f);
    _operation->allowSceneActivation = true;
  }
  if (_percentage) _percentage->text = PercentageText(_displayedProgress);
  return true;
}

std::string LoadingTask::PercentageText(float progress) {
  // Float arithmetic on purpose: 0.9f * 100 is 90 in float, 89.99... in double.
  const float percent = progress * 100.f;
  return std::to_string(static_cast<int>(percent)) + " %";
}

}  // namespace game
