/*
 * Starts the prompt's pulse once, in Awake, on its own transform, and registers its number as a
 * scene setting for the manager to match.
 */
#include "mission/TutorialUIElementController.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenLoops.h"

namespace game {
namespace {

const auto kTutorialUIElementController =
    platform::ComponentType<TutorialUIElementController>("TutorialUIElementController")
        .Field("index", &TutorialUIElementController::index);

}  // namespace

void TutorialUIElementController::Awake() { platform::StartPulse(transform(), kPulseScale, kPulseSeconds); }

}  // namespace game
