/*
 * On enabling, finds the camera on its own object and asks it for a depth texture; without a
 * camera nothing is requested.
 */
#include "player/NightVisionImageEffect.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kNightVisionImageEffectType =
    platform::ComponentType<NightVisionImageEffect>("NightVisionImageEffect").Base<platform::ImageEffect>();

}  // namespace

void NightVisionImageEffect::OnEnable() {
  _camera = GetComponent<platform::Camera>();
  if (_camera) _camera->depthTextureMode = platform::DepthTextureMode::Depth;
}

}  // namespace game
