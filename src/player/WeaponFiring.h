// The firing half of PlayerController: raising and lowering the scope, the scope's zoom
// onto targets, firing, the kill-camera decision, the magazine and reload, and the knife
// kill. Defined in player/WeaponFiring.cpp.
//
// This file is a block of member declarations, not a free-standing header: it is
// included inside the body of PlayerController, as its last lines:
//
//   class PlayerController : public SniperCharacterController, ... {
//     ...
//   #include "player/WeaponFiring.h"
//   };
//
// It leaves the access at private. Before the include the class body must have declared
// (names and types are what WeaponFiring.cpp uses):
//   from the sniper body: bulletPosition (platform::TransformRef), _animator
//     (platform::Ref<platform::Animator>), _rigidbody (platform::Ref<platform::Rigidbody>),
//     _knifeReference (platform::Ref<KnifeReference>), _bulletPrefab and
//     _bloodKnifeParticlePrefab (std::shared_ptr<platform::Prefab>), _state (PlayerState),
//     _gameManager (platform::Ref<GameManager>, from KillableController);
//   from the player: _lensController (platform::Ref<LensController>),
//     _lensRenderCameraReference (platform::Ref<platform::Camera>), _currentWeapon
//     (platform::Ref<WeaponController>), _characteristicsController
//     (platform::Ref<CharacteristicsController>), _aimController
//     (platform::Ref<AimController>), _inGameController (Collaborator<IInGameController>),
//     _tutorialManager (Collaborator<ITutorialManager>), _movementControllers
//     (std::vector<platform::Ref<MovementController>>), SetPlayerState(PlayerState),
//     ActivateNightVision() and DesactivateNightVision().
// The player's Awake calls AwakeFiring() after its own look-ups.
 public:
  // Raises the scope (animation 1), only while SHOOTING.
  void ScopeOn();
  // The scope reached the eye (animation event): the lens on, and night vision in a
  // MOUNTAIN_COUCH level.
  void OnScoped();
  // Lowers the scope, only while SHOOTING. `isFromZoom` also forgets that the scope was up
  // before the shot, so a reload does not raise it again.
  void ScopeOff(bool isFromZoom);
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
  // Starts the kill camera for `bulletController`, heading for `point`.
  void OnBulletTimeAnimation(BulletController& bulletController, const platform::Vector3& point);
  // The kill camera has ended: the movers walk again and aiming is back.
  void OnEndBulletTimeAnimation();

 protected:
  // The firing part's own look-ups: the kill camera and the ally's mission steps.
  void AwakeFiring();

 private:
  // The killable body a fire ray along the bullet hits, when the shot deserves the kill
  // camera; null for an ordinary shot.
  KillableController* FindKillCameraTarget(const platform::Vector3& origin, const platform::Vector3& direction,
                                           platform::Vector3& hitPoint) const;
  // Sets every mover that still exists to a standstill (true) or back to full speed.
  void FreezeMovers(bool freeze);
  bool IsMountainCouchLevel() const;

  bool _isScopeBeforeShoot = false;
  bool _isReload = false;
  bool _isShooting = false;
  bool _isBulletTimeAnimation = false;
  int32_t _bulletCount = 0;
  int32_t _initialBulletCount = 0;
  Collaborator<IBulletTime> _bulletTime;
  Collaborator<IAllyActionSteps> _allyActionSteps;
