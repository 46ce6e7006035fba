#pragma once
// The player's sniper: the hub of the player. It finds the scene's collaborators when it
// is created, starts the player when the level starts, swaps in the rifle model chosen in
// the shop, reads the finger while it stands at a firing spot, and runs the player's side
// of winning and losing. A small state machine (PlayerState) says what it is doing; every
// state change cancels its delayed tasks.
//
// Scoping, zoom, firing, the magazine and the stab are the firing half, WeaponFiring, a
// component beside it on the player's object that it drives from its own frame.
#include <memory>
#include <vector>

#include "flow/LevelType.h"
#include "game/Characters.h"
#include "game/MissionCollaborators.h"
#include "game/PlayerCollaborators.h"
#include "game/PlayerState.h"
#include "game/ScreenCollaborators.h"
#include "game/WeaponCollaborators.h"
#include "platform/camera/Camera.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/resources/Texture.h"
#include "player/AimController.h"
#include "player/CameraManager.h"
#include "player/CharacteristicsController.h"
#include "player/LensController.h"
#include "player/PivotCamera.h"
#include "player/PlayerStats.h"
#include "player/SniperCharacterController.h"
#include "player/SniperReferences.h"
#include "player/WeaponFiring.h"
#include "player/WeaponController.h"

namespace game {

class PlayerController : public SniperCharacterController,
                         public IPlayerController,
                         public IPlayerTarget,
                         public IPlayerStatsSource,
                         public IMissionPlayer,
                         public IScreenPlayer {
 public:
  // Local placement of a rifle model under the weapon parent.
  static constexpr platform::Vector3 kWeaponLocalPosition{0.083f, -0.169f, -0.48f};
  static constexpr float kWeaponLocalPitch = 64.85f;

  // Enters `state` and runs its entry actions, even when it is the current state.
  void SetPlayerState(PlayerState state) override;
  // The level starts for the player: walking, or scoped in at the fixed spot of a
  // MOUNTAIN_COUCH level; health and magazine set, target indicators made. Once a level:
  // in a fixed-position level both the HUD and the ally call it.
  void OnStartGame() override;
  // Looks up the parts of the current rifle model again.
  void RefreshData();
  // Replaces the rifle model by the one chosen in the weapon shop.
  void LoadWeapon() override;
  // The player's win, only while IN_GAME.
  void Win();
  // The player's loss, only while IN_GAME; `forceDie` also makes the body fall.
  void Lose(bool forceDie) override;
  // The body's fall of the sniper body, never an explosion.
  using SniperCharacterController::Die;
  void Die(BulletController* bulletController, bool explosion) override;
  // Takes `damage` hit points from the player's health, if the scene has one: an enemy's
  // bullet that strikes him, or a scene event (one point). His body sounds the hit.
  void TakeDamage(int32_t damage = 1) override;
  void StabFrom(SoldierController& soldier) override;

  // Poses of the player's walk.
  void Run() override;
  void Idle() override;
  void OnStartMove() { Run(); }
  void OnStopMove() { Idle(); }
  void OnMove(float velocity) { SetVelocity(velocity); }
  void OnStopMove(float velocity) { SetVelocity(velocity); }
  void TakeSniper();

  // One more kill on this level's statistics.
  void AddKill() override { _playerStats.AddKill(); }
  LevelStats GetLevelStats() const override;

  IMover* GetPlayerMovementController() const { return _playerMovementController.get(); }
  platform::Rigidbody* GetRigidbody() const override { return _rigidbody.get(); }
  PlayerState GetPlayerState() const override { return SniperCharacterController::GetPlayerState(); }
  CameraManager* GetCameraManager() const { return _cameraManager.get(); }
  CharacteristicsController* GetCharacteristicsController() const { return _characteristicsController.get(); }
  // The firing half beside it, null when the object has none.
  WeaponFiring* GetWeaponFiring() const;
  PlayerStats& GetPlayerStats() { return _playerStats; }
  const PlayerStats& GetPlayerStats() const { return _playerStats; }

  // Night vision of MOUNTAIN_COUCH levels: image effects, the muddy ground, night objects.
  void ActivateNightVision();
  void DesactivateNightVision();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FindSceneCollaborators();
  void EnterMoving();
  void EnterShooting();
  void TurnTowardPivot();
  void SetScopeFieldOfView(float degrees);
  void SetConstraints(platform::RigidbodyConstraints constraints);
  void HideUIButtons();
  void ResetStartHealth();
  void MoveCameraToDeathPose();
  platform::Transform* FindWeaponParent() const;

  Collaborator<IPauseController> _pauseController;
  Collaborator<IMover> _playerMovementController;
  Collaborator<IInGameController> _inGameController;
  platform::Ref<AimController> _aimController;
  Collaborator<IHealthPlayerController> _healthPlayerController;
  std::vector<Collaborator<INocturneObject>> _nocturneObjects;
  std::shared_ptr<platform::Texture> _initialTexture2D;
  Collaborator<ITutorialManager> _tutorialManager;
  platform::Ref<CameraManager> _cameraManager;
  platform::Ref<LensController> _lensController;
  platform::Ref<PivotCamera> _pivotCamera;
  platform::Ref<DieCameraPositionReference> _dieCameraPositionReference;
  platform::Ref<platform::Camera> _lensRenderCameraReference;
  platform::Ref<CharacteristicsController> _characteristicsController;
  platform::Ref<WeaponController> _currentWeapon;
  PlayerStats _playerStats;
  Collaborator<IAllyController> _allyController;
  std::vector<Collaborator<IMover>> _movementControllers;
  // A MOUNTAIN_COUCH level: a fixed spot at night.
  bool IsMountainCouchLevel() const;

  bool _hasStarted = false;
  // What the level's bodies and bullets announce to the player's statistics.
  platform::Connection _spotted;
  platform::Connection _headshots;
  mutable platform::Ref<WeaponFiring> _firing;

  friend class WeaponFiring;  // the firing half works the same body and camera
};

}  // namespace game
