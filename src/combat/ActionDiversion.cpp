#include "combat/ActionDiversion.h"

#include "combat/DogMovementController.h"
#include "combat/EnemyMovementController.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kActionDiversionType = platform::ComponentType<ActionDiversion>("ActionDiversion");

// The run's ramp is already made but takes its first value only on the next tween step,
// so it starts from the raised speed and brings it back to the maximum.
void RunWithBurst(MovementController& mover, float burst) {
  mover.autoRestart = false;
  mover.StartMove(true);
  mover.speed *= burst;
}

}  // namespace

void ActionDiversion::Awake() { _movementController = GetComponentInChildren<MovementController>(); }

void ActionDiversion::StartMove() {
  MovementController* const mover = _movementController.get();
  if (dynamic_cast<EnemyMovementController*>(mover))
    RunWithBurst(*mover, kSoldierBurst);
  else if (dynamic_cast<DogMovementController*>(mover))
    RunWithBurst(*mover, kDogBurst);
}

}  // namespace game
