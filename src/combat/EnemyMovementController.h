#pragma once
// A soldier's patrol: the transform is moved directly, the walk starts by itself when
// `autoMove` is set, and the path loops while `autoRestart` is set.
#include "game/Characters.h"
#include "combat/MovementController.h"

namespace game {

class EnemyMovementController : public MovementController {
 public:
  bool autoMove = true;

  using MovementController::StartMove;
  void StartMove(bool canRun) override;
  void StopMove() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnMove(const platform::Vector3& destination) override;
  void OnEndChangeDestination() override;

 private:
  Collaborator<IEnemyController> _enemyController;
};

}  // namespace game
