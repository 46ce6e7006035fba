/*
 * Passes the walk's events on to the ally's controller: a start is announced after the base class
 * has begun the move, and the path's end slings the rifle, then stops. Without a controller those
 * calls are skipped.
 */
#include "combat/AllyMovementController.h"

#include "combat/MovementFields.h"

namespace game {
namespace {

const auto kAllyMovementController = WithMovementFields(
    platform::ComponentType<AllyMovementController>("AllyMovementController"));

}  // namespace

void AllyMovementController::Awake() {
  MovementController::Awake();
  _allyController = Collaborator<IAllyController>(GetComponent<IAllyController>());
  _rigidbody = GetComponentInChildren<platform::Rigidbody>();
}

void AllyMovementController::StartMove() {
  MovementController::StartMove();
  if (_allyController) _allyController->OnStartMove();
}

void AllyMovementController::StopMove() {
  // Cleared even without a controller to bring to rest.
  _canMove = false;
  if (_allyController) _allyController->SetVelocity(0.f);
}

void AllyMovementController::OnEndChangeDestination() {
  if (_allyController) _allyController->PutRifleInBack();
  StopMove();
}

}  // namespace game
