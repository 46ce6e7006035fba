#include "mission/TutorialUIElementController.h"

#include "platform/resources/ComponentRegistry.h"
#include "ui/Breathe.h"

namespace game {
namespace {

const auto kTutorialUIElementController =
    platform::ComponentType<TutorialUIElementController>("TutorialUIElementController")
        .Field("index", &TutorialUIElementController::index);

}  // namespace

void TutorialUIElementController::Awake() { StartPulse(transform(), kPulseScale, kPulseSeconds); }

}  // namespace game
