/*
 * Switches the scope view as a whole and changes the reticle's material. Enable and Disable share
 * Switch, so the parts cannot end up in different states. Awake loads the two materials that
 * SetOnTarget chooses between.
 */
#include "player/LensController.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

const auto kLensController = platform::ComponentType<LensController>("LensController")
                                 .Field("lensCamera", &LensController::lensCamera)
                                 .Field("scopePostProcessing", &LensController::scopePostProcessing)
                                 .Field("lens", &LensController::lens)
                                 .Field("lensAim", &LensController::lensAim)
                                 .Field("scopeTube", &LensController::scopeTube);

}  // namespace

void LensController::Awake() {
  _matGreen = platform::Resources::Load<platform::Material>("Materials/LensMatGreen");
  _matRed = platform::Resources::Load<platform::Material>("Materials/LensMatRed");
}

void LensController::Enable() { Switch(true); }

void LensController::Disable() { Switch(false); }

void LensController::Switch(bool on) {
  if (lensCamera) lensCamera->SetEnabled(on);
  if (lens) lens->SetActive(on);
  if (scopePostProcessing) scopePostProcessing->SetActive(on);
  // The tube takes the opposite state to the other parts, so it comes back when the lens goes
  // down.
  if (scopeTube) scopeTube->SetActive(!on);
}

void LensController::SetOnTarget(bool onTarget) {
  if (!lensAim) return;
  // Swaps between two loaded materials instead of recolouring one, so neither material is altered.
  lensAim->SetSharedMaterial(onTarget ? _matGreen : _matRed);
}

}  // namespace game
