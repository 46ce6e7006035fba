#pragma once
// What a bullet's hit calls on targets built elsewhere: vehicles, hostages, barrels,
// searchlights and the headshot label; and what a gun calls on the bullet it fires. The bullet looks each up on the hit collider's
// object (or its ancestors, as the hit rules say) as a component implementing the
// interface; a target without one is still hit and the bullet still ends.
//
// Every body a bullet can kill is an IKillable; a soldier (and every sniper body) is also
// an ISoldierBody, and a dog an IDogController (game/Characters.h).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game {

class BustReference;

// KillableController: soldiers, dogs, vehicles and the sniper bodies, as a bullet aims at
// them, strikes them and the kill camera watches them fall.
class IKillable {
 public:
  virtual ~IKillable() = default;
  // `bulletController` is the bullet that killed (null for a stab).
  virtual void Die(platform::Component* bulletController, bool explosion, bool fromStab) = 0;
  // The chest marker a shot is aimed at and the kill camera frames; null without one.
  virtual BustReference* GetBustReference() const = 0;
  virtual bool IsDead() const = 0;
};

// SoldierController: a humanoid body, whose head a bullet can find.
class ISoldierBody {
 public:
  virtual ~ISoldierBody() = default;
  // World position of the head marker; the zero vector when there is none.
  virtual platform::Vector3 GetHeadPosition() const = 0;
};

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

// BulletController, as the player's rifle sets off the round it has just made.
class IPlayerRound {
 public:
  virtual ~IPlayerRound() = default;
  // The mountain couch's rounds fly slower by `factor`.
  virtual void ScaleSpeed(float factor) = 0;
  // The kill camera rides this round: it flies at `speed` world units a second onto
  // `target`, the body it kills.
  virtual void FlyOntoKill(float speed, platform::Transform& target) = 0;
  // Sets it off along its own forward axis.
  virtual void Fire() = 0;
};

// BulletController, as the ally's rifle sets it off once it is made.
class IRifleBullet {
 public:
  virtual ~IRifleBullet() = default;
  // Launch: a player's bullet flies along its own forward axis; any other aims at
  // `target`'s bust (or `target` itself), or at the player's bust without one.
  virtual void OnInstantiate(platform::GameObject* target) = 0;
};

}  // namespace game
