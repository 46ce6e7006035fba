#pragma once
// The ally's walk: through its rigid body, from standstill, slinging its rifle and
// stopping at the end of the path.
#include "game/Characters.h"
#include "combat/MovementController.h"

namespace game {

class AllyMovementController : public MovementController {
 public:
  using MovementController::StartMove;
  void StartMove() override;
  void StopMove() override;

 protected:
  void Awake() override;
  void OnMove(const platform::Vector3& destination) override;
  void OnEndChangeDestination() override;

 private:
  Collaborator<IAllyController> _allyController;
  platform::Ref<platform::Rigidbody> _rigidbody;
};

}  // namespace game
