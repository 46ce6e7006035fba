#pragma once
// A character's walk through its rigid body, from standstill, stopping at the end of the
// path: what the player's walk and the ally's share. Each finds its own body.
#include "combat/MovementController.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class RigidbodyWalk : public MovementController {
 protected:
  void OnMove(const platform::Vector3& destination) override { WalkToward(destination, _rigidbody.get()); }
  void OnEndChangeDestination() override { StopMove(); }

  platform::Ref<platform::Rigidbody> _rigidbody;
};

}  // namespace game
