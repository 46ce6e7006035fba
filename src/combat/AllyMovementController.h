#pragma once
// The ally's walk: through its rigid body, from standstill, slinging its rifle and
// stopping at the end of the path.
#include "combat/RigidbodyWalk.h"
#include "game/Characters.h"

namespace game {

class AllyMovementController : public RigidbodyWalk {
 public:
  using MovementController::StartMove;
  void StartMove() override;
  void StopMove() override;

 protected:
  void Awake() override;
  void OnEndChangeDestination() override;

 private:
  Collaborator<IAllyController> _allyController;
};

}  // namespace game
