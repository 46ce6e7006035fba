/*
 * Registers the soldier's patrol as a component, with the shared movement fields plus its own
 * autoMove.
 */
#include "combat/EnemyMovementController.h"

#include "combat/MovementFields.h"

namespace game {
namespace {

const auto kEnemyMovementController =
    WithMovementFields(platform::ComponentType<EnemyMovementController>("EnemyMovementController"))
        .Field("autoMove", &EnemyMovementController::autoMove);

}  // namespace

}  // namespace game
