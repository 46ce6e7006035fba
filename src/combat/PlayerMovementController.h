#pragma once
// The player's walk: through its rigid body, from standstill, stopping at the end of the
// path.
#include "combat/RigidbodyWalk.h"
#include "game/Characters.h"

namespace game {

class PlayerMovementController : public RigidbodyWalk {
 public:
  using MovementController::StartMove;
  void StartMove() override;
  void StopMove() override;

 protected:
  void Awake() override;

 private:
  Collaborator<IPlayerController> _playerController;
};

}  // namespace game
