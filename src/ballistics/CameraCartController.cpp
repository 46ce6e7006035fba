/*
 * Looks up the cart and its camera once on waking, then binds both to a track copy on request.
 * InitDolly uses what Awake found, so it has to run after it; if either part is absent, its half
 * of the work is skipped.
 */
#include "ballistics/CameraCartController.h"

#include "platform/core/TransformRef.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {
const auto kCameraCartController = platform::ComponentType<CameraCartController>("CameraCartController")
                                       .Field("followTarget", &CameraCartController::followTarget);
}  // namespace

void CameraCartController::Awake() {
  cart = GetComponent<platform::DollyCart>();
  virtualCamera = GetComponentInChildren<platform::VirtualCamera>(true);
}

void CameraCartController::InitDolly(platform::SmoothPath* dollyTrack, platform::Transform* target, float speed) {
  if (platform::DollyCart* dolly = cart.get()) {
    if (speed != 0.f) dolly->speed = speed;
    // The path must be in place before SetCartPosition below, which puts the cart on it.
    dolly->path = dollyTrack;
    // On the track at once, so the first kill-camera frame already shows the track's view.
    dolly->SetCartPosition(dolly->position);
  }
  if (followTarget)
    if (platform::VirtualCamera* camera = virtualCamera.get()) camera->LookAt = platform::TransformRef(target);
}

}  // namespace game
