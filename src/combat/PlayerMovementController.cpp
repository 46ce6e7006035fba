/*
 * Ties the player's walk to the pose: starting begins the shared movement and then asks for the
 * run, stopping asks for idle.
 */
#include "combat/PlayerMovementController.h"

#include "combat/MovementFields.h"

namespace game {
namespace {

const auto kPlayerMovementController = WithMovementFields(
    platform::ComponentType<PlayerMovementController>("PlayerMovementController"));

}  // namespace

void PlayerMovementController::Awake() {
  MovementController::Awake();
  _rigidbody = GetComponent<platform::Rigidbody>();
  _playerController = Collaborator<IPlayerController>(GetComponent<IPlayerController>());
}

void PlayerMovementController::StartMove() {
  MovementController::StartMove();
  if (_playerController) _playerController->Run();
}

// RigidbodyWalk also calls this at the last point, so the path's end idles the player.
void PlayerMovementController::StopMove() {
  _canMove = false;
  if (_playerController) _playerController->Idle();
}

}  // namespace game
