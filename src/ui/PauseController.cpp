#include "ui/PauseController.h"

#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

const auto kPauseControllerType = platform::ComponentType<PauseController>("PauseController")
                                      .Field("imageButton", &PauseController::imageButton)
                                      .Field("pausePopup", &PauseController::pausePopup);

}  // namespace

void PauseController::Start() {
  pauseIcon = platform::Resources::Load<platform::Texture>(kPauseIconPath);
  playIcon = platform::Resources::Load<platform::Texture>(kPlayIconPath);
  if (!imageButton) return;
  if (auto* button = imageButton->GetComponentInParent<platform::Button>(true))
    button->onClick.AddListener([self = platform::Ref<PauseController>(this)] {
      if (self) self->OnPause();
    });
}

void PauseController::OnPause() {
  _isPause = !_isPause;
  // A panel still popping in or out is stopped first, so its scale is set outright.
  if (pausePopup) platform::Tweens::Kill(pausePopup->transform());
  ShowPaused(_isPause);
}

void PauseController::ShowPaused(bool paused) {
  // The clock comes back at the pace it had: a pause during the kill camera's slow
  // motion resumes in slow motion.
  if (paused) _resumeTimeScale = platform::Time::timeScale() > 0.f ? platform::Time::timeScale() : 1.f;
  platform::Time::SetTimeScale(paused ? 0.f : _resumeTimeScale);
  if (imageButton) imageButton->sprite = paused ? playIcon : pauseIcon;
  if (pausePopup) pausePopup->transform().SetLocalScale(platform::Vector3(paused ? 1.f : 0.f));
}

}  // namespace game
