#pragma once
// The player's walk: through its rigid body, from standstill, stopping at the end of the
// path.
#include "game/Characters.h"
#include "combat/MovementController.h"

namespace game {

class PlayerMovementController : public MovementController {
 public:
  using MovementController::StartMove;
  void StartMove() override;
  void StopMove() override;

 protected:
  void Awake() override;
  void OnMove(const platform::Vector3& destination) override;
  void OnEndChangeDestination() override;

 private:
  platform::Ref<platform::Rigidbody> _rigidbody;
  Collaborator<IPlayerController> _playerController;
};

}  // namespace game
