#include "combat/EnemyMovementController.h"

#include "combat/MovementFields.h"

namespace game {
namespace {

const auto kEnemyMovementController =
    WithMovementFields(platform::ComponentType<EnemyMovementController>("EnemyMovementController"))
        .Field("autoMove", &EnemyMovementController::autoMove);

}  // namespace

void EnemyMovementController::Awake() {
  MovementController::Awake();
  _enemyController = Collaborator<IEnemyController>(GetComponent<IEnemyController>());
}

void EnemyMovementController::Start() {
  MovementController::Start();
  if (autoMove) StartMove(false);
}

void EnemyMovementController::StartMove(bool canRun) {
  MovementController::StartMove(canRun);
  if (!_enemyController) return;
  if (canRun)
    _enemyController->Run();
  else
    _enemyController->Walk();
}

void EnemyMovementController::StopMove() {
  _canMove = false;
  if (_enemyController) _enemyController->Idle();
}

void EnemyMovementController::OnMove(const platform::Vector3& destination) { WalkToward(destination, nullptr); }

// Back to point 0, where the patrol began, and round again.
void EnemyMovementController::OnEndChangeDestination() {
  if (autoRestart)
    _currentPathIndex = 0;
  else
    StopMove();
}

}  // namespace game
