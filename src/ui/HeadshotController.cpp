/*
 * Plays the marker's short life: pop, rise, then removal.
 */
#include "ui/HeadshotController.h"

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

const auto kHeadshotControllerType =
    platform::ComponentType<HeadshotController>("HeadshotController").Field("content", &HeadshotController::content);

}  // namespace

void HeadshotController::Display() {
  if (content) {
    platform::DOScale(*content, 1.f, kScaleSeconds);
    platform::DOLocalMoveY(*content, content->localPosition().y + kRise, kRiseSeconds);
  }
  // Set even without content, so the marker goes in any case. The rise ends at 0.75 s, which
  // leaves half a second at full height.
  scene().Destroy(gameObject(), kLifetime);
}

}  // namespace game
