#pragma once
// What the player's sniper is doing; the player's state machine moves between these.
#include <cstdint>

namespace game {

enum class PlayerState : int32_t {
  MOVING = 0,         // walking the path to the next firing spot; no aiming
  SHOOTING = 1,       // standing at a firing spot: aiming, scoping and firing
  STABBING = 2,       // knifing an enemy it walked into; the body is frozen
  KNIFE_WALKING = 3,  // walking with the knife drawn
};

}  // namespace game
