/*
 * Aims and fires an enemy gun from Update once StartShoot has armed it. StartShoot stores the
 * target and allows turning at once, while firing waits for a delayed task to set _canShoot. From
 * then on Shoot is tried each frame during play and limits its own rate through _periodShoot.
 */
#include "combat/EnemyShootController.h"

#include <iostream>

#include "combat/EnemyController.h"
#include "combat/SpotLightController.h"
#include "flow/DataState.h"
#include "game/BulletTargets.h"
#include "game/Tags.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

const auto kEnemyShootController = platform::ComponentType<EnemyShootController>("EnemyShootController")
                                       .Field("bulletPosition", &EnemyShootController::bulletPosition)
                                       .Field("damagePerHit", &EnemyShootController::damagePerHit);

}  // namespace

void EnemyShootController::Awake() {
  _bulletControllerPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
  _shootParticlePrefab = platform::Resources::Load<platform::Prefab>("Prefabs/ParticleSystem/ShootParticle");
  _playerController = Collaborator<IPlayerTarget>(scene().FindObjectOfType<IPlayerTarget>());
  // The gun may sit on a child, so its soldier is looked for up the hierarchy.
  _enemyController = GetComponentInParent<EnemyController>(true);
  _spotLightController = GetComponentInChildren<SpotLightController>();
  if (!bulletPosition)
    std::cerr << "EnemyShootController on \"" << gameObject().name()
              << "\": bulletPosition (the muzzle) is not set, so it never fires\n";
}

void EnemyShootController::StartShoot(platform::GameObject* target, float delayShoot) {
  _target = target;
  _canRotate = true;
  if (EnemyController* enemy = _enemyController.get()) {
    enemy->Shoot();
    // A soldier that goes on patrolling would fight the firing pose and the turning, so the patrol
    // component is removed for good.
    enemy->DeleteMovementController();
  }
  DelayTask(delayShoot, [this] { _canShoot = true; });
}

void EnemyShootController::StopShoot() { _canShoot = false; }

void EnemyShootController::Update() {
  // A searchlight's gun stays as the searchlight points it; once the light is gone the
  // gun turns by itself.
  if (_canRotate && !_spotLightController) TurnTowardPlayer();
  // Only firing depends on the game state; the turning above goes on outside play as well.
  if (DataState::GameState == GameState::IN_GAME) Shoot();
}

// The player, whoever the target is: a gun firing at the ally still faces the player.
void EnemyShootController::TurnTowardPlayer() {
  // This turns the object holding the component, so a gun placed on the soldier turns the whole
  // soldier.
  if (const platform::Component* player = _playerController.component()) transform().LookAt(player->transform().position());
}

void EnemyShootController::Shoot() {
  // The gap must exceed 1.5 s: after a shot at 12.0, a frame at 13.5 still waits and the next one
  // fires. As _periodShoot starts at 0, no gun fires in the first 1.5 s of game time.
  if (!_canShoot || platform::Time::time() - _periodShoot <= _delayShoot) return;
  platform::Transform* muzzle = bulletPosition.get();
  if (!muzzle) return;
  ShowShootParticle(*muzzle);
  FireBullet(*muzzle);
  // Stamped even when a template is missing, so a flash without a bullet keeps the same spacing.
  _periodShoot = platform::Time::time();
}

void EnemyShootController::ShowShootParticle(platform::Transform& muzzle) {
  if (!_shootParticlePrefab) return;
  platform::GameObject* flash =
      platform::Instantiate(*_shootParticlePrefab, muzzle.position(), platform::Identity(), &muzzle);
  if (flash) scene().Destroy(*flash, kShootParticleLifetime);
}

void EnemyShootController::FireBullet(platform::Transform& muzzle) {
  if (!_bulletControllerPrefab) return;
  platform::GameObject* bullet = platform::Instantiate(*_bulletControllerPrefab, muzzle.position(), muzzle.rotation());
  if (!bullet) return;
  bullet->SetLayer(platform::LayerMask::NameToLayer(layers::kBullet));
  // Doubles the template's own scale instead of setting a fixed size.
  bullet->transform().SetLocalScale(bullet->transform().localScale() * 2.f);
  bullet->SetTag(std::string(tags::kEnemyBullet));
  if (IBullet* launched = bullet->GetComponent<IBullet>()) launched->Launch(kBulletSpeed, damagePerHit, _target.get());
  // Bounds the flight of a bullet that hits nothing: at a steady 75 units per second, 5 s is 375
  // units.
  scene().Destroy(*bullet, kBulletLifetime);
}

}  // namespace game
