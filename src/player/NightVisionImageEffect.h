#pragma once
// The night-vision look of a camera: while enabled, its camera renders a depth texture
// and its image is copied to the screen through `effectMaterial` (a material whose shader
// name holds "night"). The player enables and disables it with night vision.
//
// Scene setting: "effectMaterial" (material path), from ImageEffect.
#include "game/PlayerCollaborators.h"
#include "platform/camera/Camera.h"
#include "platform/core/Ref.h"
#include "platform/graphics/ImageEffect.h"

namespace game {

class NightVisionImageEffect : public platform::ImageEffect, public INightVisionImageEffect {
 public:
  platform::Camera* camera() const { return _camera.get(); }

 protected:
  void OnEnable() override;

 private:
  platform::Ref<platform::Camera> _camera;
};

}  // namespace game
