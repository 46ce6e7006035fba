#pragma once
// What bodies and movers call on the characters that own them, and what the characters
// call on their movers (IMover). The player, the ally, the soldier's awareness, the dog
// and the walkers implement these; each is looked up on the scene object like a
// component and may be missing, in which case the call is skipped.
#include <cstdint>

#include "game/Collaborator.h"

namespace game {

// The soldier's awareness (EnemyController): its reactions to its own death and the poses
// its patrol sets.
class IEnemyController {
 public:
  virtual ~IEnemyController() = default;
  virtual void OnDie(bool fromStab) = 0;
  virtual void Run() = 0;
  virtual void Walk() = 0;
  virtual void Idle() = 0;
};

// The guard dog (DogController), as its patrol sees it.
class IDogController {
 public:
  virtual ~IDogController() = default;
  virtual void Run() = 0;
  virtual void Walk() = 0;
  // Idle pose; the dog also gives up its patrol for good.
  virtual void OnStopMove() = 0;
};

// A walker on its path (MovementController: the player's and the ally's walks, the
// soldiers' and dogs' patrols), as the characters that own one and the kill camera drive it.
class IMover {
 public:
  virtual ~IMover() = default;
  // Starts walking, the speed ramping from standstill to the maximum over one second.
  virtual void StartMove() = 0;
  virtual void StopMove() = 0;
  // Held still while the kill camera rides (speed and animation 0), then let go at full
  // speed again.
  virtual void Freeze(bool freeze) = 0;
};

class SoldierController;

// The player (PlayerController), as his walk and the bodies he kills see him: this
// level's kill count and the poses its walk sets.
class IPlayerController {
 public:
  virtual ~IPlayerController() = default;
  // One more kill on this level's statistics.
  virtual void AddKill() = 0;
  virtual void Run() = 0;
  virtual void Idle() = 0;
};

// The player (PlayerController), as the enemies and their bullets see him. The component
// behind it is a killable body, so its object, transform and bust are reachable.
class IPlayerTarget {
 public:
  virtual ~IPlayerTarget() = default;
  // The player's loss, only while IN_GAME; `forceDie` also makes the body fall.
  virtual void Lose(bool forceDie) = 0;
  // An enemy's bullet struck him for `damage` hit points.
  virtual void TakeDamage(int32_t damage) = 0;
  // He walked into the knife sphere of `soldier`: he stabs it, unless he is stabbing
  // already.
  virtual void StabFrom(SoldierController& soldier) = 0;
};

// The ally (AllyController), as its walk sees it.
class IAllyController {
 public:
  virtual ~IAllyController() = default;
  virtual void OnStartMove() = 0;
  virtual void SetVelocity(float velocity) = 0;
  virtual void PutRifleInBack() = 0;
};

// The ally (AllyController), as the enemies see him: whom alerted soldiers turn on in a
// level where he leads, and the guard dog's prey.
class IAllyBody {
 public:
  virtual ~IAllyBody() = default;
  // A guard dog reached him: he falls where he stands.
  virtual void OnCaughtByDog() = 0;
};

}  // namespace game
