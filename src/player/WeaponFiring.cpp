// PlayerController's firing half: scope, zoom, shot, kill-camera decision, magazine,
// reload and the knife kill. The declarations are in player/WeaponFiring.h.
#include <algorithm>
#include <cmath>

#include "ballistics/BulletController.h"
#include "ballistics/KillCameraShot.h"
#include "game/Constants.h"
#include "game/Tags.h"
#include "platform/camera/CameraTweens.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "storage/EffectSound.h"

namespace game {
namespace {

constexpr int kAnimationStanding = 0;
constexpr int kAnimationScoped = 1;
constexpr float kMountainCouchZoom = 12.f;
constexpr float kZoomSeconds = 0.5f;
constexpr float kMountainCouchSpeedFactor = 5.f;
constexpr float kKillCameraBulletSpeed = KillCameraShot::kBulletSpeed;
constexpr float kBulletLifetime = KillCameraShot::kBulletLifetime;
constexpr float kStabSeconds = 0.8f;
// The knife's blood is a one-shot burst, removed once spent.
constexpr float kStabBloodLifetime = 3.f;
constexpr const char* kFireCue = "Fire";
constexpr int kTutorialFireStep = 2;
constexpr int kTutorialAfterFireStep = 3;

}  // namespace

bool PlayerController::IsMountainCouchLevel() const {
  GameManager* manager = _gameManager.get();
  if (!manager) return false;
  const auto level = manager->GetDataLevel();
  return level && level->type == LevelType::MOUNTAIN_COUCH;
}

void PlayerController::AwakeFiring() {
  _bulletTime = Collaborator<IBulletTime>(scene().FindObjectOfType<IBulletTime>());
  _allyActionSteps = Collaborator<IAllyActionSteps>(scene().FindObjectOfType<IAllyActionSteps>());
}

void PlayerController::ScopeOn() {
  if (_state != PlayerState::SHOOTING) return;
  _isScopeBeforeShoot = true;
  if (_animator) _animator->SetInteger("Animation", kAnimationScoped);
}

void PlayerController::OnScoped() {
  if (_lensController) _lensController->Enable();
  if (IsMountainCouchLevel()) ActivateNightVision();
}

void PlayerController::ScopeOff(bool isFromZoom) {
  if (_state != PlayerState::SHOOTING) return;
  if (isFromZoom) _isScopeBeforeShoot = false;
  if (_animator) _animator->SetInteger("Animation", kAnimationStanding);
  CancelTasks();
  if (_lensController) _lensController->Disable();
  if (IsMountainCouchLevel()) DesactivateNightVision();
}

void PlayerController::CheckTargetRayCast() {
  platform::Camera* scopeCamera = _lensRenderCameraReference.get();
  if (scopeCamera) platform::Tweens::Kill(*scopeCamera);
  if (!bulletPosition) return;
  const platform::Transform& muzzle = *bulletPosition;
  const bool onTarget = platform::Physics::Raycast(muzzle.position(), muzzle.forward(), platform::kInfinity,
                                                   layers::ScopeTargetMask());
  if (_lensController) _lensController->SetOnTarget(onTarget);
  if (onTarget && scopeCamera) platform::DOFieldOfView(*scopeCamera, GetZoom(), kZoomSeconds);
}

float PlayerController::GetZoom() const {
  if (IsMountainCouchLevel()) return kMountainCouchZoom;
  const float zoomValue = _characteristicsController ? _characteristicsController->zoomValue : 0.f;
  const float rifleZoom = _currentWeapon ? _currentWeapon->zoom : 0.f;
  return std::max(zoomValue - rifleZoom, Constants::maxZoomValue);
}

int32_t PlayerController::GetAmmo() const {
  const int32_t rifleAmmo = _currentWeapon ? _currentWeapon->ammo : 0;
  const float ammoValue = _characteristicsController ? _characteristicsController->ammoValue : 0.f;
  const int32_t total = rifleAmmo + static_cast<int32_t>(std::trunc(ammoValue));
  return std::min(total, static_cast<int32_t>(Constants::maxAmmoValue));
}

void PlayerController::SetBulletCount(int32_t bulletC) {
  _bulletCount = bulletC;
  if (_inGameController) _inGameController->RefreshBulletCount(_bulletCount);
}

bool PlayerController::CanShoot() const { return !_isReload && !_isShooting && !_isBulletTimeAnimation; }

void PlayerController::OnClickFireButton() {
  if (_tutorialManager && _tutorialManager->GetCurrentIndex() == kTutorialFireStep)
    _tutorialManager->SetTutorialStep(kTutorialAfterFireStep);
  _isShooting = true;
  AimController* aim = _aimController.get();
  if (aim) aim->OnShoot();

  platform::GameObject* made =
      _bulletPrefab && bulletPosition
          ? platform::Instantiate(*_bulletPrefab, bulletPosition->position(), bulletPosition->rotation())
          : nullptr;
  BulletController* bullet = made ? made->GetComponent<BulletController>() : nullptr;
  // The rifle model in the player's hands carries its own report.
  EffectSound::PlayCue(gameObject(), kFireCue);
  if (bullet) {
    platform::Transform& shot = bullet->transform();
    shot.SetLocalScale(shot.localScale() * 0.5f);
    if (IsMountainCouchLevel()) bullet->speed *= kMountainCouchSpeedFactor;
    made->SetLayer(platform::LayerMask::NameToLayer(layers::kPlayerBullet));
    made->SetTag(std::string(tags::kPlayerBullet));

    platform::Vector3 hitPoint(0.f);
    KillableController* target = FindKillCameraTarget(shot.position(), shot.forward(), hitPoint);
    if (target) {
      _isBulletTimeAnimation = true;
      bullet->speed = kKillCameraBulletSpeed;
      bullet->playAnimation = true;
      bullet->enemyHit = platform::TransformRef(target->transform());
      FreezeMovers(true);
      bullet->OnInstantiate(nullptr);
      OnBulletTimeAnimation(*bullet, hitPoint);
    } else {
      bullet->OnInstantiate(nullptr);
    }
  }
  if (made) scene().Destroy(*made, kBulletLifetime);
  // A player without its aim component has no recoil to end the shot: it ends at once,
  // or the player could never fire again.
  if (!aim) OnShooted();
}

KillableController* PlayerController::FindKillCameraTarget(const platform::Vector3& origin,
                                                           const platform::Vector3& direction,
                                                           platform::Vector3& hitPoint) const {
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(origin, direction, hit, platform::kInfinity, layers::PlayerShotMask())) return nullptr;
  KillableController* killable = hit.collider->GetComponentInParent<KillableController>(true);
  if (!killable || !killable->playAnimOnDeath || !_allyActionSteps) return nullptr;
  const std::optional<int32_t> stepIndex = _allyActionSteps->GetCurrentActionStepIndex();
  if (!stepIndex) return nullptr;
  const auto* completer = killable->GetComponent<IActionCompleter>();
  if (!completer || completer->GetActionIndex() != *stepIndex) return nullptr;
  hitPoint = hit.point;
  return killable;
}

void PlayerController::FreezeMovers(bool freeze) {
  for (const auto& mover : _movementControllers) {
    MovementController* movement = mover.get();
    if (!movement) continue;
    movement->speed = freeze ? 0.f : movement->GetMaxSpeed();
    if (platform::Animator* animator = movement->GetAnimator()) animator->speed = freeze ? 0.f : 1.f;
  }
}

void PlayerController::OnBulletTimeAnimation(BulletController& bulletController, const platform::Vector3& point) {
  if (_bulletTime) _bulletTime->StartSequence(bulletController, point);
  if (_aimController) _aimController->Disable();
  if (_inGameController) _inGameController->HideUIButtons();
  if (_rigidbody) _rigidbody->SetConstraints(platform::RigidbodyConstraints::FreezeAll);
}

void PlayerController::OnEndBulletTimeAnimation() {
  // The kill camera's finish and the bullet's end both report; only the first one acts,
  // so a late report cannot turn aiming back on after the player has walked on.
  if (!_isBulletTimeAnimation) return;
  _isScopeBeforeShoot = false;
  _isBulletTimeAnimation = false;
  if (_aimController) _aimController->Enable();
  FreezeMovers(false);
}

void PlayerController::OnShooted() {
  _isShooting = false;
  if (IsMountainCouchLevel()) return;
  SetBulletCount(_bulletCount - 1);
  if (_bulletCount <= 0) {
    ScopeOff(false);
    SetBulletCount(0);
    Reload();
  }
  if (_inGameController) _inGameController->RefreshBulletCount(_bulletCount);
}

void PlayerController::Reload() {
  _isReload = true;
  if (_animator) _animator->SetTrigger("Reload");
}

void PlayerController::OnReloaded() {
  if (_isScopeBeforeShoot) ScopeOn();
  SetBulletCount(_initialBulletCount);
  _isReload = false;
}

void PlayerController::Stab(SoldierController* soldierController) {
  SetPlayerState(PlayerState::STABBING);
  if (soldierController) transform().LookAt(soldierController->transform());
  if (_animator) _animator->SetTrigger("Stab");
  const platform::Ref<SoldierController> soldier(soldierController);
  DelayTask(kStabSeconds, [this, soldier] {
    if (SoldierController* victim = soldier.get()) victim->Die(nullptr, false, true);
    if (_bloodKnifeParticlePrefab && _knifeReference) {
      const platform::Transform& knife = _knifeReference->transform();
      platform::GameObject* blood =
          platform::Instantiate(*_bloodKnifeParticlePrefab, knife.position(), platform::Identity(), knife.parent());
      if (blood) scene().Destroy(*blood, kStabBloodLifetime);
    }
    SetPlayerState(PlayerState::MOVING);
  });
}

}  // namespace game
