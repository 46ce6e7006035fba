/*
 * Plays out the breaking of a lamp: Die announces the loss, spawns sparks, has the child
 * SpotLightController flicker out and tilts its own transform. Awake loads the sparks and finds
 * that child beforehand; if either is absent, only its own step is skipped.
 */
#include "combat/SpotLightParentController.h"

#include "combat/SpotLightController.h"
#include "game/Announcements.h"
#include "platform/core/Scene.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

const auto kSpotLightParentController =
    platform::ComponentType<SpotLightParentController>("SpotLightParentController")
        .Field("model", &SpotLightParentController::model);

// These are final local angles, not an offset, so the droop ends here wherever the sweep had
// stopped.
const platform::Vector3 kDroopAngles{25.f, 0.f, 45.f};

}  // namespace

void SpotLightParentController::Awake() {
  _electricalParticle = platform::Resources::Load<platform::Prefab>("Prefabs/ParticleSystem/ElectricalParticle");
  _spotLightController = GetComponentInChildren<SpotLightController>();
}

void SpotLightParentController::Die() {
  if (_isDie) return;
  _isDie = true;
  OnDie();
  platform::Transform* lamp = model.get();
  if (lamp && _electricalParticle) platform::Instantiate(*_electricalParticle, lamp);
  // Comes before the droop because Broke ends the sweep, which would otherwise fight over the
  // rotation when this transform is the light's parent.
  if (SpotLightController* light = _spotLightController.get()) light->Broke();
  platform::DOLocalRotate(transform(), kDroopAngles, kDroopSeconds)->SetEase(platform::Ease::InElastic);
  if (lamp)
    if (auto* outline = lamp->gameObject().GetComponent<platform::OutlineHighlight>()) scene().Destroy(*outline);
}

void SpotLightParentController::OnDie() {
  Announcements::TargetDown().Invoke(gameObject(), true);
}

}  // namespace game
