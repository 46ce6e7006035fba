#include "combat/DroneController.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenLoops.h"

namespace game {
namespace {

const auto kDroneController =
    platform::ComponentType<DroneController>("DroneController").Field("blades", &DroneController::blades);

}  // namespace

void DroneController::Awake() {
  for (const platform::TransformRef& blade : blades) {
    if (platform::Transform* rotor = blade.get())
      // Each loop adds a full turn to the last, so the spin never jumps back.
      platform::DOLocalRotate(*rotor, {0.f, 0.f, 360.f}, kBladeTurnSeconds, platform::RotateMode::FastBeyond360)
          ->SetEase(platform::Ease::Linear)
          ->SetLoops(-1, platform::LoopType::Incremental);
  }
  platform::StartBob(transform(), -kBobDepth, kBobSeconds, platform::Ease::InOutSine);
}

}  // namespace game
