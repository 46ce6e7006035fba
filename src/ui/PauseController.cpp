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
  platform::Time::SetTimeScale(paused ? 0.f : 1.f);
  if (imageButton) imageButton->sprite = paused ? playIcon : pauseIcon;
  if (pausePopup) pausePopup->transform().SetLocalScale(platform::Vector3(paused ? 1.f : 0.f));
}

}  // namespace game
