#pragma once
// What a bullet's hit calls on targets built elsewhere: vehicles, hostages, barrels,
// searchlights and the headshot label; and what a gun calls on the bullet it fires. The bullet looks each up on the hit collider's
// object (or its ancestors, as the hit rules say) as a component implementing the
// interface; a target without one is still hit and the bullet still ends.
//
// Soldiers and dogs need nothing here: a soldier is a SoldierController, and a dog is a
// KillableController that implements IDogController (game/Characters.h).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

// VehicleController: dies like any killable body, only when it is killable.
class IVehicleController {
 public:
  virtual ~IVehicleController() = default;
  virtual void Die(platform::Component* bulletController, bool explosion, bool fromStab) = 0;
};

// HostageController: a shot hostage dies and the level is lost.
class IHostageController {
 public:
  virtual ~IHostageController() = default;
  virtual void Die() = 0;
};

// BarrelController: blows up with its own effect.
class IBarrelController {
 public:
  virtual ~IBarrelController() = default;
  virtual void Explode() = 0;
};

// SpotLightParentController: the searchlight's lamp breaks.
class ISpotLightParentController {
 public:
  virtual ~ISpotLightParentController() = default;
  virtual void Die() = 0;
};

// HeadshotController: the floating "headshot" label ("Prefabs/UI/Headshot").
class IHeadshotController {
 public:
  virtual ~IHeadshotController() = default;
  virtual void Display() = 0;
};

// BulletController, as the enemies' guns launch it.
class IBullet {
 public:
  virtual ~IBullet() = default;
  // Sets the bullet off at `speed` toward `target` (the player when null); it takes
  // `damage` hit points from the player it strikes.
  virtual void Launch(float speed, int32_t damage, platform::GameObject* target) = 0;
};

}  // namespace game
