/*
 * Gives each kind of mission step its pose and its scene settings. Execute runs on the ally passed
 * in: he aims or crouches first, then the plain step's Execute does the shared work. Shooting
 * targetAlly and matching targetRotation are not done here, as these classes only hold those
 * values for others to read.
 */
#include "mission/StepKinds.h"

#include "mission/AllyController.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kShootActionType = platform::ComponentType<ShootAction>("ShootAction")
                                  .Base<ActionStep>()
                                  .Field("targetAlly", &ShootAction::targetAlly);
const auto kMoveSpotLightActionType = platform::ComponentType<MoveSpotLightAction>("MoveSpotLightAction")
                                          .Base<ActionStep>()
                                                  .Field("targetRotation", &MoveSpotLightAction::targetRotation);
const auto kWaitMoveActionType = platform::ComponentType<WaitMoveAction>("WaitMoveAction")
                                     .Base<ActionStep>()
                                        .Field("enemyMovementController", &WaitMoveAction::enemyMovementController);
const auto kWaitShootActionType =
    platform::ComponentType<WaitShootAction>("WaitShootAction").Base<ActionStep>();

}  // namespace

void ShootAction::Execute(AllyController& allyController) {
  allyController.Aim();
  ActionStep::Execute(allyController);
}

void MoveSpotLightAction::Execute(AllyController& allyController) {
  allyController.Aim();
  ActionStep::Execute(allyController);
}

// The enemy is started last, after the ally has crouched and the shared step work has run. With no
// enemy set, this acts just like WaitShootAction.
void WaitMoveAction::Execute(AllyController& allyController) {
  allyController.Crouch();
  ActionStep::Execute(allyController);
  if (enemyMovementController) enemyMovementController->StartMove(false);
}

void WaitShootAction::Execute(AllyController& allyController) {
  allyController.Crouch();
  ActionStep::Execute(allyController);
}

}  // namespace game
