#pragma once
// The rifle's scope: a second camera renders the magnified image onto the lens object.
// Enable and Disable switch that camera, the lens and the scope's post-processing
// together; SetOnTarget colours the reticle green on a target and red off one.
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"

namespace game {

class LensController : public platform::Component {
 public:
  // The camera that renders the scope image.
  platform::Ref<platform::Camera> lensCamera;
  // The object holding the scope's post-processing effects.
  platform::Ref<platform::GameObject> scopePostProcessing;
  // The lens object and the reticle mesh of the current rifle model; the player fills
  // them from the model's LensReference and LensAimReference markers. The reticle may be
  // absent.
  platform::Ref<platform::GameObject> lens;
  platform::Ref<platform::MeshRenderer> lensAim;
  // The rifle's scope tube, hidden while the lens is up: the eye is at its back end, where
  // the near plane would cut its cap into dark wedges over the scope image. May be absent.
  platform::Ref<platform::GameObject> scopeTube;

  void Enable();
  void Disable();
  void SetOnTarget(bool onTarget);

 protected:
  void Awake() override;

 private:
  void Switch(bool on);

  std::shared_ptr<platform::Material> _matGreen;
  std::shared_ptr<platform::Material> _matRed;
};

}  // namespace game
