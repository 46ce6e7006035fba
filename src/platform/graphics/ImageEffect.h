#pragma once
// A full-screen pass on a camera: after the camera on the same object has drawn its
// image, the image is copied to the output through `effectMaterial` (Graphics::Blit).
// Effects run in component order; a disabled or inactive effect, or one without a
// material, does nothing. Game effects (night vision) derive from it, register with
// `.Base<ImageEffect>()`, and call ImageEffect::OnAfterRender when they override it.
// Scene setting: "effectMaterial" (material path).
#include <memory>

#include "platform/core/Component.h"
#include "platform/graphics/Material.h"

namespace platform {

class ImageEffect : public Component {
 public:
  std::shared_ptr<Material> effectMaterial;

 protected:
  void OnAfterRender(Camera& camera) override;
};

}  // namespace platform
