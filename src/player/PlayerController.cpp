/*
 * Runs the player as a state machine for moving, shooting and the two knife states. Awake gathers
 * the collaborators, OnStartGame picks the first state from the level type and sets up health and
 * magazine, and SetPlayerState carries out each change. Update acts in SHOOTING alone, where it
 * hands taps and the target check to WeaponFiring. Announcements heard during the level feed
 * _playerStats, which GetLevelStats reports.
 */
#include "player/PlayerController.h"

#include <iostream>

#include "flow/DataLevel.h"
#include "flow/DataState.h"
#include "game/Announcements.h"
#include "game/Constants.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "storage/SoundCues.h"

namespace game {
namespace {

const auto kPlayerController =
    platform::ComponentType<PlayerController>("PlayerController").Base<SniperCharacterController>();

constexpr float kTurnTowardPivotDelay = 0.15f;
constexpr float kTurnTowardPivotSeconds = 0.25f;
constexpr float kMountainCouchFieldOfView = 20.f;

// A level without such an object yields an empty collaborator, so test it before use.
template <class I>
Collaborator<I> FindInScene(const platform::Scene& scene) {
  return Collaborator<I>(scene.FindObjectOfType<I>());
}

}  // namespace

void PlayerController::Awake() {
  SniperCharacterController::Awake();
  _playerStats = PlayerStats{};
  // A flag, so repeated announcements change nothing, whereas the headshots below are counted one
  // by one.
  _spotted = Listen(Announcements::PlayerSpotted(), *this, [this](platform::GameObject&) { _playerStats.isSpotted = true; });
  _headshots = Listen(Announcements::Headshot(), *this, [this](platform::GameObject&) { ++_playerStats.headshotCount; });
  FindSceneCollaborators();
  _dieCameraPositionReference = GetComponentInChildren<DieCameraPositionReference>();
  _playerMovementController = Collaborator<IMover>(GetComponent<IMover>());
  _aimController = GetComponent<AimController>();
  _characteristicsController = GetComponent<CharacteristicsController>();
  if (const platform::Terrain* terrain = platform::Terrain::activeTerrain())
    _initialTexture2D = terrain->diffuseTexture();
}

// Either half may be added first; the controller finds its firing half when it first
// needs it.
WeaponFiring* PlayerController::GetWeaponFiring() const {
  if (!_firing) _firing = GetComponent<WeaponFiring>();
  return _firing.get();
}

void PlayerController::FindSceneCollaborators() {
  const platform::Scene& level = scene();
  _allyController = FindInScene<IAllyController>(level);
  _pivotCamera = level.FindObjectOfType<PivotCamera>();
  _inGameController = FindInScene<IInGameController>(level);
  _pauseController = FindInScene<IPauseController>(level);
  _tutorialManager = FindInScene<ITutorialManager>(level);
  _healthPlayerController = FindInScene<IHealthPlayerController>(level);
  _cameraManager = level.FindObjectOfType<CameraManager>();
  for (INocturneObject* night : level.FindObjectsOfType<INocturneObject>())
    _nocturneObjects.emplace_back(night);
  for (IMover* mover : level.FindObjectsOfType<IMover>())
    _movementControllers.emplace_back(mover);
}

void PlayerController::SetPlayerState(PlayerState state) {
  // Drops the turn that EnterShooting has queued; otherwise leaving SHOOTING within 0.15 s would
  // still swing the player toward the pivot.
  CancelTasks();
  // Hidden for every change and shown again by the two knife states, so the other states need no
  // step of their own.
  HideKnife();
  // Stored before the entry steps, so code they call already sees the new state.
  _state = state;
  switch (state) {
    case PlayerState::MOVING: EnterMoving(); break;
    case PlayerState::SHOOTING: EnterShooting(); break;
    case PlayerState::STABBING:
      ShowKnife();
      HideUIButtons();
      // The freeze outlasts this state; in this class it is EnterMoving that loosens it to
      // FreezeRotation.
      SetConstraints(platform::RigidbodyConstraints::FreezeAll);
      break;
    case PlayerState::KNIFE_WALKING:
      ShowKnife();
      HideUIButtons();
      // The same integer is set by Run (2) and Idle (0), so the latest call decides the animation.
      if (_animator) _animator->SetInteger("Animation", 3);
      break;
  }
}

// Also undoes what shooting set up: the scope's field of view goes back to its initial value, and
// aiming and the lens are switched off.
void PlayerController::EnterMoving() {
  SetScopeFieldOfView(Constants::initialFieldOfView);
  TakeSniper();
  if (_playerMovementController) _playerMovementController->StartMove();
  SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
  HideUIButtons();
  if (_aimController) _aimController->Disable();
  if (_lensController) _lensController->Disable();
}

void PlayerController::EnterShooting() {
  if (_playerMovementController) _playerMovementController->StopMove();
  if (_inGameController) {
    if (IsMountainCouchLevel())
      _inGameController->HideUIButtons();
    else
      _inGameController->ShowUIButtons();
  }
  if (_aimController) _aimController->Enable();
  // The turn lasts 0.25 s after this delay, so the player faces the pivot about 0.4 s after
  // entering the state.
  DelayTask(kTurnTowardPivotDelay, [this] { TurnTowardPivot(); });
}

// The pivot's position is read when the turn starts, not when the state was entered.
void PlayerController::TurnTowardPivot() {
  if (!_pivotCamera) return;
  platform::DOLookAt(transform(), _pivotCamera->transform().position(), kTurnTowardPivotSeconds,
                     platform::AxisConstraint::None, platform::Up());
}

void PlayerController::SetScopeFieldOfView(float degrees) {
  platform::Camera* scope = _lensRenderCameraReference.get();
  if (!scope) return;
  // A zoom tween still running would otherwise carry on from where it was.
  platform::Tweens::Kill(*scope);
  scope->fieldOfView = degrees;
}

void PlayerController::SetConstraints(platform::RigidbodyConstraints constraints) {
  if (_rigidbody) _rigidbody->SetConstraints(constraints);
}

void PlayerController::HideUIButtons() {
  if (_inGameController) _inGameController->HideUIButtons();
}

void PlayerController::OnStartGame() {
  if (_hasStarted) return;
  // Set before the work, so a repeated or nested call returns at once instead of restoring full
  // health, refilling the magazine and starting the targets again.
  _hasStarted = true;
  SniperCharacterController::OnStartGame();
  RefreshData();
  if (IsMountainCouchLevel()) {
    // Needed here because EnterShooting does not trigger the rifle animation; on the other branch
    // EnterMoving does.
    TakeSniper();
    SetPlayerState(PlayerState::SHOOTING);
    // Comes before ScopeOn, because SetScopeFieldOfView kills the lens camera's tweens and would
    // stop a zoom started there.
    SetScopeFieldOfView(kMountainCouchFieldOfView);
    if (WeaponFiring* firing = GetWeaponFiring()) firing->ScopeOn();
  } else {
    SetPlayerState(PlayerState::MOVING);
  }
  ResetStartHealth();
  if (WeaponFiring* firing = GetWeaponFiring()) firing->FillMagazine();
  // Targets are told last, once the player's state, health and magazine are ready.
  for (ITargetObject* target : scene().FindObjectsOfType<ITargetObject>()) target->OnGameStart();
}

void PlayerController::ResetStartHealth() {
  if (!_healthPlayerController || !_characteristicsController) return;
  // The cast drops the fraction: an upgrade value of 120.9 gives 120 points.
  _healthPlayerController->SetMaxHealth(static_cast<int32_t>(_characteristicsController->healthValue));
}

void PlayerController::Start() {
  SniperCharacterController::Start();
  if (!GetWeaponFiring())
    std::cerr << "PlayerController on \"" << gameObject().name()
              << "\": no WeaponFiring on its object, so the player never fires\n";
}

void PlayerController::Update() {
  if (DataState::GameState != GameState::IN_GAME) return;
  if (_pauseController && _pauseController->IsPause()) return;
  if (_state != PlayerState::SHOOTING) return;
  // In these levels the pivot follows the ally, so the player is turned to it again every frame;
  // elsewhere TurnTowardPivot turns the player once.
  if (IsMountainCouchLevel() && _pivotCamera) transform().LookAt(_pivotCamera->transform().position());
  WeaponFiring* firing = GetWeaponFiring();
  if (!firing) return;
  // Holds back input alone: the target check below runs even while the weapon cannot shoot.
  if (firing->CanShoot()) {
    // A tap within one frame raises the scope and fires in that same frame.
    if (platform::Input::GetMouseButtonDown(0) && !IsMountainCouchLevel()) firing->ScopeOn();
    // The shot comes on release, so holding the button gives time to aim. In MOUNTAIN_COUCH levels
    // the press does nothing here, as OnStartGame has already raised the scope.
    if (platform::Input::GetMouseButtonUp(0)) firing->OnClickFireButton();
  }
  firing->CheckTargetRayCast();
}

void PlayerController::Die(BulletController* bulletController, bool /*explosion*/) {
  // The explosion flag is dropped: the base class is told false whatever the caller passed.
  SniperCharacterController::Die(bulletController, false);
}

void PlayerController::TakeDamage(int32_t damage) {
  // Without a health controller a hit has no effect at all, not even the sound.
  if (!_healthPlayerController) return;
  // Played first, since SetHealth may take the last point and call Lose.
  PlaySoundCue(gameObject(), "Hit");
  _healthPlayerController->SetHealth(damage);
}

// A soldier's knife sphere: he stabs it, unless one stab is under way already.
void PlayerController::StabFrom(SoldierController& soldier) {
  if (GetPlayerState() == PlayerState::STABBING) return;
  if (WeaponFiring* firing = GetWeaponFiring()) firing->Stab(&soldier);
}

// Read from the level data on each call. A missing manager or missing data counts as an ordinary
// level, so OnStartGame then begins with MOVING.
bool PlayerController::IsMountainCouchLevel() const {
  IGameManager* manager = _gameManager.get();
  if (!manager) return false;
  const auto level = manager->GetDataLevel();
  return level && level->type == LevelType::MOUNTAIN_COUCH;
}

void PlayerController::Run() {
  if (_animator) _animator->SetInteger("Animation", 2);
}

void PlayerController::Idle() {
  if (_animator) _animator->SetInteger("Animation", 0);
}

void PlayerController::TakeSniper() {
  if (_animator) _animator->SetTrigger("TakeSniper");
}

LevelStats PlayerController::GetLevelStats() const {
  // Filled by position, so the order must match the fields of LevelStats: kills, headshots,
  // spotted.
  return LevelStats{_playerStats.killCount, _playerStats.headshotCount, _playerStats.isSpotted};
}

}  // namespace game
