#include "combat/DogMovementController.h"

#include "combat/MovementFields.h"

namespace game {
namespace {

const auto kDogMovementController =
    WithMovementFields(platform::ComponentType<DogMovementController>("DogMovementController"))
        .Field("autoMove", &DogMovementController::autoMove);

}  // namespace

void DogMovementController::Awake() {
  MovementController::Awake();
  _dogController = Collaborator<IDogController>(GetComponent<IDogController>());
}

void DogMovementController::Start() {
  MovementController::Start();
  if (autoMove) StartMove(false);
}

void DogMovementController::StartMove(bool canRun) {
  MovementController::StartMove(canRun);
  if (!_dogController) return;
  if (canRun)
    _dogController->Run();
  else
    _dogController->Walk();
}

void DogMovementController::StopMove() {
  _canMove = false;
  if (_dogController) _dogController->OnStopMove();
}

void DogMovementController::OnMove(const platform::Vector3& destination) { WalkToward(destination, nullptr); }

// Back to point 0, where the patrol began, and round again.
void DogMovementController::OnEndChangeDestination() {
  if (autoRestart)
    _currentPathIndex = 0;
  else
    StopMove();
}

}  // namespace game
