#pragma once
// A searchlight's lamp body, the part bullets hit (tag "SpotLight"). A hit breaks the lamp
// once: it completes its mission marker, throws sparks, flickers its light out and droops.
#include <memory>

#include "game/BulletTargets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/resources/Prefab.h"

namespace game {

class SpotLightController;

class SpotLightParentController : public platform::Component, public ISpotLightParentController {
 public:
  static constexpr float kDroopSeconds = 0.5f;

  // Scene setting: the lamp model, which carries the highlight outline and the sparks.
  platform::TransformRef model;

  void Die() override;
  // Completes the marker on the lamp body's own object, if any.
  void OnDie();
  bool IsBroken() const { return _isDie; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<platform::Prefab> _electricalParticle;
  platform::Ref<SpotLightController> _spotLightController;
  bool _isDie = false;
};

}  // namespace game
