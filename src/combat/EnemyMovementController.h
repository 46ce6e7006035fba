#pragma once
// A soldier's patrol; when it stops, the soldier stands idle.
#include "combat/PatrolMovement.h"
#include "game/Characters.h"

namespace game {

class EnemyMovementController : public PatrolMovement<IEnemyController, &IEnemyController::Idle> {};

}  // namespace game
