#pragma once
// The firing half of the player, a component beside PlayerController on the player's
// object: raising and lowering the scope, the scope's zoom onto targets, firing, the
// kill-camera decision, the magazine and reload, and the knife kill. The controller keeps
// movement and states: it asks this component to scope, fire and stab from its own frame,
// and the timed parts (the stab, a scope lowered) run as the controller's tasks, so every
// change of the player's state cancels them.
#include <cstdint>

#include "game/Collaborator.h"
#include "game/WeaponCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class BulletController;
class KillableController;
class PlayerController;
class SoldierController;

class WeaponFiring : public platform::Component, public IShooter, public IScope {
 public:
  // Raises the scope (animation 1), only while SHOOTING.
  void ScopeOn();
  // The scope reached the eye (animation event): the lens on, and night vision in a
  // MOUNTAIN_COUCH level.
  void OnScoped();
  // Lowers the scope, only while SHOOTING. `isFromZoom` also forgets that the scope was up
  // before the shot, so a reload does not raise it again.
  void ScopeOff(bool isFromZoom) override;
  // The scope's target test and zoom, every frame while SHOOTING.
  void CheckTargetRayCast();
  // The scope's field of view on a target, in degrees: 12 in a MOUNTAIN_COUCH level,
  // otherwise max(upgrade zoomValue - rifle zoom, 15).
  float GetZoom() const;
  // The magazine size: min(rifle ammo + trunc(upgrade ammoValue), 5).
  int32_t GetAmmo() const;
  void SetBulletCount(int32_t bulletC);
  int32_t GetBulletCount() const { return _bulletCount; }
  int32_t GetInitialBulletCount() const { return _initialBulletCount; }
  // No reload, no shot and no kill camera running.
  bool CanShoot() const;
  bool IsShooting() const { return _isShooting; }
  bool IsReload() const { return _isReload; }
  bool IsBulletTimeAnimation() const { return _isBulletTimeAnimation; }
  bool IsScopeBeforeShoot() const { return _isScopeBeforeShoot; }
  // Fires one bullet from the muzzle.
  void OnClickFireButton();
  // The recoil has finished: one bullet counted, and an empty magazine reloads.
  void OnShooted();
  void Reload();
  // The reload animation has finished (animation event): the magazine is full again.
  void OnReloaded();
  // Knife-kills `soldierController` 0.8 s from now unless the state changes first.
  void Stab(SoldierController* soldierController);
  // The magazine the level starts with: GetAmmo() rounds, all loaded.
  void FillMagazine();
  // Starts the kill camera behind the round on `bullet`, heading for `point`.
  void OnBulletTimeAnimation(platform::GameObject& bullet, const platform::Vector3& point);
  // The kill camera has ended: the movers walk again and aiming is back.
  void OnEndBulletTimeAnimation() override;

 protected:
  // Finds the kill camera and the ally's mission steps.
  void Awake() override;
  // Says so, once, when no PlayerController stands beside it.
  void Start() override;

 private:
  // The killable body a fire ray along the bullet hits, when the shot deserves the kill
  // camera; null for an ordinary shot.
  KillableController* FindKillCameraTarget(const platform::Vector3& origin, const platform::Vector3& direction,
                                           platform::Vector3& hitPoint) const;
  // Sets every mover that still exists to a standstill (true) or back to full speed.
  void FreezeMovers(bool freeze);
  PlayerController* FindPlayer() const;
  PlayerController& Player() const { return *_player.get(); }

  bool _isScopeBeforeShoot = false;
  bool _isReload = false;
  bool _isShooting = false;
  bool _isBulletTimeAnimation = false;
  int32_t _bulletCount = 0;
  int32_t _initialBulletCount = 0;
  Collaborator<IBulletTime> _bulletTime;
  Collaborator<IAllyActionSteps> _allyActionSteps;
  mutable platform::Ref<PlayerController> _player;
};

}  // namespace game
