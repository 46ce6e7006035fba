// The player's firing half: scope, zoom, shot, kill-camera decision, magazine, reload and
// the knife kill.
#include "player/WeaponFiring.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "ballistics/KillCameraShot.h"
#include "game/BulletTargets.h"
#include "game/Constants.h"
#include "game/Tags.h"
#include "platform/camera/CameraTweens.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "storage/SoundCues.h"

namespace game {
namespace {

// Values of the animator's "Animation" integer; the body's Crouch uses 2 on the same parameter.
constexpr int kAnimationStanding = 0;
constexpr int kAnimationScoped = 1;
// A finished field of view that GetZoom returns as it is, not an amount to subtract like a rifle's
// zoom.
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


const auto kWeaponFiringType = platform::ComponentType<WeaponFiring>("WeaponFiring");

}  // namespace

void WeaponFiring::Awake() {
  // Either lookup may find nothing. Without bullet time the sequence is skipped, and without
  // action steps no shot gets the kill camera.
  _bulletTime = Collaborator<IBulletTime>(scene().FindObjectOfType<IBulletTime>());
  _allyActionSteps = Collaborator<IAllyActionSteps>(scene().FindObjectOfType<IAllyActionSteps>());
}

void WeaponFiring::Start() {
  if (!FindPlayer())
    std::cerr << "WeaponFiring on \"" << gameObject().name() << "\": no PlayerController on its object, so it never fires\n";
}

// Either half may be added first; each finds the other when it first needs it.
PlayerController* WeaponFiring::FindPlayer() const {
  if (!_player) _player = GetComponent<PlayerController>();
  return _player.get();
}

// Only starts the pose; the lens comes up in OnScoped. The flag remembers that the scope was
// raised, so OnReloaded can raise it again.
void WeaponFiring::ScopeOn() {
  if (!FindPlayer()) return;
  if (Player()._state != PlayerState::SHOOTING) return;
  _isScopeBeforeShoot = true;
  if (Player()._animator) Player()._animator->SetInteger("Animation", kAnimationScoped);
}

void WeaponFiring::OnScoped() {
  if (!FindPlayer()) return;
  if (Player()._lensController) Player()._lensController->Enable();
  if (Player().IsMountainCouchLevel()) Player().ActivateNightVision();
}

// `isFromZoom` tells a deliberate lowering from one forced by an empty magazine. True forgets the
// scope; false keeps the flag, so the scope returns after the reload.
void WeaponFiring::ScopeOff(bool isFromZoom) {
  if (!FindPlayer()) return;
  if (Player()._state != PlayerState::SHOOTING) return;
  if (isFromZoom) _isScopeBeforeShoot = false;
  if (Player()._animator) Player()._animator->SetInteger("Animation", kAnimationStanding);
  // Drops the player's delayed tasks, so that one queued while the scope was up cannot run after
  // it is lowered.
  Player().CancelTasks();
  if (Player()._lensController) Player()._lensController->Disable();
  if (Player().IsMountainCouchLevel()) Player().DesactivateNightVision();
}

void WeaponFiring::CheckTargetRayCast() {
  if (!FindPlayer()) return;
  platform::Camera* scopeCamera = Player()._lensRenderCameraReference.get();
  // The running zoom is stopped on each call, before a new one may start, so two tweens never pull
  // the same camera. Off target, the zoom therefore stays where it had got to.
  if (scopeCamera) platform::Tweens::Kill(*scopeCamera);
  if (!Player().bulletPosition) return;
  const platform::Transform& muzzle = *Player().bulletPosition;
  const bool onTarget = platform::Physics::Raycast(muzzle.position(), muzzle.forward(), platform::kInfinity,
                                                   layers::ScopeTargetMask());
  if (Player()._lensController) Player()._lensController->SetOnTarget(onTarget);
  if (onTarget && scopeCamera) platform::DOFieldOfView(*scopeCamera, GetZoom(), kZoomSeconds);
}

// A smaller field of view magnifies more, so maxZoomValue is the lower bound of the result. With a
// zoomValue of 30 and a rifle zoom of 8 the result is 22, unless maxZoomValue is larger.
float WeaponFiring::GetZoom() const {
  if (!FindPlayer()) return Constants::maxZoomValue;
  if (Player().IsMountainCouchLevel()) return kMountainCouchZoom;
  const float zoomValue = Player()._characteristicsController ? Player()._characteristicsController->zoomValue : 0.f;
  const float rifleZoom = Player()._currentWeapon ? Player()._currentWeapon->zoom : 0.f;
  return std::max(zoomValue - rifleZoom, Constants::maxZoomValue);
}

// The fraction of ammoValue is dropped before the sum: a rifle with 5 and an ammoValue of 2.7 give
// 5 + 2 = 7, cut to maxAmmoValue if that is less.
int32_t WeaponFiring::GetAmmo() const {
  if (!FindPlayer()) return 0;
  const int32_t rifleAmmo = Player()._currentWeapon ? Player()._currentWeapon->ammo : 0;
  const float ammoValue = Player()._characteristicsController ? Player()._characteristicsController->ammoValue : 0.f;
  const int32_t total = rifleAmmo + static_cast<int32_t>(std::trunc(ammoValue));
  return std::min(total, static_cast<int32_t>(Constants::maxAmmoValue));
}

// Stores the count unclamped and passes it to the HUD; OnShooted takes care of values below zero.
void WeaponFiring::SetBulletCount(int32_t bulletC) {
  if (!FindPlayer()) return;
  _bulletCount = bulletC;
  if (Player()._inGameController) Player()._inGameController->RefreshBulletCount(_bulletCount);
}

// Each flag has its own end: OnReloaded, OnShooted and OnEndBulletTimeAnimation clear them in that
// order. OnClickFireButton does not ask this itself, so its caller has to.
bool WeaponFiring::CanShoot() const { return !_isReload && !_isShooting && !_isBulletTimeAnimation; }

void WeaponFiring::OnClickFireButton() {
  if (!FindPlayer()) return;
  if (Player()._tutorialManager && Player()._tutorialManager->GetCurrentIndex() == kTutorialFireStep)
    Player()._tutorialManager->SetTutorialStep(kTutorialAfterFireStep);
  // Raised before the recoil starts, because OnShooted lowers it; raised afterwards, it could
  // outlast a shot that had already ended.
  _isShooting = true;
  AimController* aim = Player()._aimController.get();
  if (aim) aim->OnShoot();

  platform::GameObject* made =
      Player()._bulletPrefab && Player().bulletPosition
          ? platform::Instantiate(*Player()._bulletPrefab, Player().bulletPosition->position(), Player().bulletPosition->rotation())
          : nullptr;
  // Null when the template, the muzzle or the round component is missing. The shot still sounds
  // and still runs its course, but nothing is fired.
  IPlayerRound* bullet = made ? made->GetComponent<IPlayerRound>() : nullptr;
  // The rifle model in the player's hands carries its own report.
  PlaySoundCue(gameObject(), kFireCue);
  if (bullet) {
    platform::Transform& shot = made->transform();
    shot.SetLocalScale(shot.localScale() * 0.5f);
    if (Player().IsMountainCouchLevel()) bullet->ScaleSpeed(kMountainCouchSpeedFactor);
    made->SetLayer(platform::LayerMask::NameToLayer(layers::kPlayerBullet));
    made->SetTag(std::string(tags::kPlayerBullet));

    platform::Vector3 hitPoint(0.f);
    // Decided before the bullet moves, along the line it is about to fly, because the kill flight
    // has to be set up before Fire.
    KillableController* target = FindKillCameraTarget(shot.position(), shot.forward(), hitPoint);
    if (target) {
      // Has to be up before the sequence starts, since OnEndBulletTimeAnimation ignores any report
      // that comes while it is down.
      _isBulletTimeAnimation = true;
      bullet->FlyOntoKill(kKillCameraBulletSpeed, target->transform());
      FreezeMovers(true);
      bullet->Fire();
      OnBulletTimeAnimation(*made, hitPoint);
    } else {
      bullet->Fire();
    }
  }
  if (made) scene().Destroy(*made, kBulletLifetime);
  // A player without its aim component has no recoil to end the shot: it ends at once,
  // or the player could never fire again.
  if (!aim) OnShooted();
}

// Returns the victim only if the first thing on the line of fire is a killable whose death
// completes the current action step. `hitPoint` is written only then; on null it keeps the
// caller's value.
KillableController* WeaponFiring::FindKillCameraTarget(const platform::Vector3& origin,
                                                           const platform::Vector3& direction,
                                                           platform::Vector3& hitPoint) const {
  platform::RaycastHit hit;
  if (!platform::Physics::Raycast(origin, direction, hit, platform::kInfinity, layers::PlayerShotMask())) return nullptr;
  // The collider struck may sit on a child object of the body, so the search goes up through its
  // parents.
  KillableController* killable = hit.collider->GetComponentInParent<KillableController>(true);
  if (!killable || !killable->playAnimOnDeath || !_allyActionSteps) return nullptr;
  const std::optional<int32_t> stepIndex = _allyActionSteps->GetCurrentActionStepIndex();
  if (!stepIndex) return nullptr;
  const auto* completer = killable->GetComponent<IActionCompleter>();
  // With the current step at 2, a victim whose action index is 2 gets the kill camera, and one
  // with 3 is shot in the ordinary way.
  if (!completer || completer->GetActionIndex() != *stepIndex) return nullptr;
  hitPoint = hit.point;
  return killable;
}

void WeaponFiring::FreezeMovers(bool freeze) {
  if (!FindPlayer()) return;
  for (const auto& mover : Player()._movementControllers) {
    if (IMover* movement = mover.get()) movement->Freeze(freeze);
  }
}

// Remembers the full count, so OnReloaded can restore it without working it out again.
void WeaponFiring::FillMagazine() {
  _initialBulletCount = GetAmmo();
  SetBulletCount(_initialBulletCount);
}

// Takes away aiming and the buttons and pins the body, so the player stays put while the sequence
// shows the bullet.
void WeaponFiring::OnBulletTimeAnimation(platform::GameObject& bullet, const platform::Vector3& point) {
  if (!FindPlayer()) return;
  if (_bulletTime) _bulletTime->StartSequence(bullet, point);
  if (Player()._aimController) Player()._aimController->Disable();
  if (Player()._inGameController) Player()._inGameController->HideUIButtons();
  if (Player()._rigidbody) Player()._rigidbody->SetConstraints(platform::RigidbodyConstraints::FreezeAll);
}

void WeaponFiring::OnEndBulletTimeAnimation() {
  if (!FindPlayer()) return;
  // The kill camera's finish and the bullet's end both report; only the first one acts,
  // so a late report cannot turn aiming back on after the player has walked on.
  if (!_isBulletTimeAnimation) return;
  // Forgets the raised scope, so a reload that ends later does not bring it back to the eye.
  _isScopeBeforeShoot = false;
  _isBulletTimeAnimation = false;
  if (Player()._aimController) Player()._aimController->Enable();
  FreezeMovers(false);
}

// Ends one shot. MOUNTAIN_COUCH levels leave before the count, so their shots use up no bullets.
// Elsewhere a count of 5 becomes 4, while a count of 1 becomes 0, which lowers the scope and
// starts the reload.
void WeaponFiring::OnShooted() {
  if (!FindPlayer()) return;
  _isShooting = false;
  if (Player().IsMountainCouchLevel()) return;
  SetBulletCount(_bulletCount - 1);
  if (_bulletCount <= 0) {
    ScopeOff(false);
    // Brings a count that went below zero back to it: a shot at 0 gives -1, then 0.
    SetBulletCount(0);
    Reload();
  }
  if (Player()._inGameController) Player()._inGameController->RefreshBulletCount(_bulletCount);
}

// Only blocks firing and starts the animation; the bullets come back in OnReloaded.
void WeaponFiring::Reload() {
  if (!FindPlayer()) return;
  _isReload = true;
  if (Player()._animator) Player()._animator->SetTrigger("Reload");
}

void WeaponFiring::OnReloaded() {
  if (_isScopeBeforeShoot) ScopeOn();
  SetBulletCount(_initialBulletCount);
  // Lowered last, so CanShoot stays false until the magazine is full again.
  _isReload = false;
}

void WeaponFiring::Stab(SoldierController* soldierController) {
  if (!FindPlayer()) return;
  // Comes before the delayed kill is queued, because a state change cancels the player's delayed
  // tasks and would drop it.
  Player().SetPlayerState(PlayerState::STABBING);
  if (soldierController) transform().LookAt(soldierController->transform());
  if (Player()._animator) Player()._animator->SetTrigger("Stab");
  // The soldier may be gone before the delay is over, so the task holds a reference it can test
  // instead of the bare pointer.
  const platform::Ref<SoldierController> soldier(soldierController);
  Player().DelayTask(kStabSeconds, [this, soldier] {
    // The three-argument Die is the killable death; the two-argument one of a sniper body would
    // only play the fall.
    if (SoldierController* victim = soldier.get()) victim->Die(nullptr, false, true);
    if (Player()._bloodKnifeParticlePrefab && Player()._knifeReference) {
      // The blood is placed at the knife but hung under the knife's parent, so hiding the knife
      // model does not hide it.
      const platform::Transform& knife = Player()._knifeReference->transform();
      platform::GameObject* blood =
          platform::Instantiate(*Player()._bloodKnifeParticlePrefab, knife.position(), platform::Identity(), knife.parent());
      if (blood) scene().Destroy(*blood, kStabBloodLifetime);
    }
    // Runs whether or not a victim or blood was there, so the player does not stay in STABBING.
    Player().SetPlayerState(PlayerState::MOVING);
  });
}

}  // namespace game
