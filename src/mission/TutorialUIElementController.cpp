#include "mission/TutorialUIElementController.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

const auto kTutorialUIElementController =
    platform::ComponentType<TutorialUIElementController>("TutorialUIElementController")
        .Field("index", &TutorialUIElementController::index);

}  // namespace

void TutorialUIElementController::Awake() {
  platform::DOScale(transform(), kPulseScale, kPulseSeconds)
      ->SetEase(platform::Ease::Linear)
      ->SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace game
