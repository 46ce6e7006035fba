#pragma once
// The scene settings every mover shares, added to a mover type's registration.
#include "combat/MovementController.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {

template <class T>
platform::ComponentType<T>& WithMovementFields(platform::ComponentType<T>&& type) {
  return type.Field("speed", &MovementController::speed)
      .Field("speedRotation", &MovementController::speedRotation)
      .Field("pathsParent", &MovementController::pathsParent)
      .Field("autoRestart", &MovementController::autoRestart)
      .Field("notAdjustWithTerrain", &MovementController::notAdjustWithTerrain);
}

}  // namespace game
