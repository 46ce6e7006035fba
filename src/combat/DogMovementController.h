#pragma once
// A guard dog's patrol; when it stops, the dog stands idle and gives the patrol up for good.
#include "combat/PatrolMovement.h"
#include "game/Characters.h"

namespace game {

class DogMovementController : public PatrolMovement<IDogController, &IDogController::OnStopMove> {};

}  // namespace game
