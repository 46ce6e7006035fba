#pragma once
// What the mission script calls on collaborators that live elsewhere. Each is found in
// the scene as a component implementing the interface and may be missing; a missing one
// turns its call into nothing.
//
//   ITargetIndicatorHost  InGameController (the HUD): one on-screen indicator per target
//   ISpotLightStep        MoveSpotLightAction: the step a searchlight is turned for
//   IMissionPlayer        PlayerController: the player as the steps, spots and triggers
//                         see him
#include <cstdint>

#include "game/PlayerState.h"
#include "platform/core/GameObject.h"

namespace platform {
class Rigidbody;
}

namespace game {

class ITargetIndicatorHost {
 public:
  virtual ~ITargetIndicatorHost() = default;
  // `actionIndex` is the step the target belongs to, -1 for none; `isAlly` picks the
  // ally's indicator.
  virtual void AddTargetIndicator(platform::GameObject& target, int32_t actionIndex, bool isAlly) = 0;
};

// A mission step that waits for a searchlight to be turned to an angle.
class ISpotLightStep {
 public:
  virtual ~ISpotLightStep() = default;
  // The step's `index`.
  virtual int32_t GetStepIndex() const = 0;
  // The angle about z, in degrees, the light's parent must reach.
  virtual float GetTargetAngleZ() const = 0;
};

// The player, as the mission's firing spots, steps, triggers, the ally and the end of the
// level move him along. The component behind it is on the player's object, so its
// collider and his firing half are reached from there.
class IMissionPlayer {
 public:
  virtual ~IMissionPlayer() = default;
  // Enters `state` and runs its entry actions, even when it is the current state.
  virtual void SetPlayerState(PlayerState state) = 0;
  // The level starts for the player.
  virtual void OnStartGame() = 0;
  // The player's loss, only while IN_GAME; `forceDie` also makes the body fall.
  virtual void Lose(bool forceDie) = 0;
  // His body, null when the object has none.
  virtual platform::Rigidbody* GetRigidbody() const = 0;
};

}  // namespace game
