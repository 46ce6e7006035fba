/*
 * Turns the first death of a killable vehicle into a blast and a swap from the intact to the
 * burned model, using the explosion prefab loaded in Awake.
 */
#include "combat/VehicleController.h"

#include "combat/Explosion.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kVehicleController = platform::ComponentType<VehicleController>("VehicleController")
                                    .Base<KillableController>()
                                    .Field("isKillable", &VehicleController::isKillable)
                                    .Field("explosionPosition", &VehicleController::explosionPosition)
                                    .Field("model", &VehicleController::model)
                                    .Field("modelBurned", &VehicleController::modelBurned);

}  // namespace

void VehicleController::Awake() {
  // This override hides the base version, so the base's own setup runs only through this call.
  KillableController::Awake();
  _explosionPrefab = LoadExplosionPrefab();
}

void VehicleController::Die(platform::Component* bulletController, bool /*explosion*/, bool fromStab) {
  // A wreck stays burned: a later shot at a rider on it sets off no second blast.
  if (!isKillable || IsDead()) return;
  KillableController::Die(bulletController, false, fromStab);
  // The blast needs both the point and the prefab; without either one the vehicle still dies and
  // its models still swap.
  if (const platform::Transform* point = explosionPosition.get(); point && _explosionPrefab)
    SpawnExplosion(*_explosionPrefab, point->position(), point->localScale());
  // Each model is tested separately: with no burned model set, the intact one is still hidden.
  if (platform::GameObject* burned = modelBurned.gameObject()) burned->SetActive(true);
  if (platform::GameObject* intact = model.gameObject()) intact->SetActive(false);
}

}  // namespace game
