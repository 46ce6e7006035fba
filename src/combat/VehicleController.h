#pragma once
// A truck or jeep the player can blow up. Only a vehicle marked killable reacts to a hit:
// it dies like any body (collider off, kill counted for the player's bullets), goes up in
// the shared blast at its explosion point, and its intact model gives way to the burned
// one. The wreck stays in the scene.
#include <memory>

#include "combat/KillableController.h"
#include "game/BulletTargets.h"
#include "platform/core/TransformRef.h"
#include "platform/resources/Prefab.h"

namespace game {

class VehicleController : public KillableController, public IVehicleController {
 public:
  // Scene setting: only a killable vehicle reacts to hits.
  bool isKillable = false;
  // Scene setting: where the blast is made; its local scale is the blast's scale.
  platform::TransformRef explosionPosition;
  // Scene settings: the intact model hidden and the burned one shown at death.
  platform::TransformRef model;
  platform::TransformRef modelBurned;

  // Nothing happens to a vehicle that is not killable; `explosion` is not passed on, the
  // wreck's blast is its own.
  void Die(platform::Component* bulletController, bool explosion, bool fromStab) override;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<platform::Prefab> _explosionPrefab;
};

}  // namespace game
