#pragma once
// An enemy soldier's gun, on the soldier or on a child of it. Once started it turns to
// face the player every frame and, after the start delay, fires a bullet at its target at
// most once every 1.5 s of game time while the level is being played. A searchlight's
// gun leaves the turning to the searchlight.
#include <memory>

#include "game/Characters.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/resources/Prefab.h"

namespace game {

class EnemyController;
class SpotLightController;

class EnemyShootController : public platform::Component {
 public:
  // Speed an enemy bullet is launched with, in world units per second.
  static constexpr float kBulletSpeed = 75.f;
  // Seconds an enemy bullet lives at most.
  static constexpr float kBulletLifetime = 5.f;
  // Seconds the muzzle flash stays before it is removed.
  static constexpr float kShootParticleLifetime = 1.f;

  // Scene setting: the muzzle. Bullets leave from it with its orientation and the flash is
  // attached to it.
  platform::TransformRef bulletPosition;
  // Scene setting: hit points a bullet of this gun takes from the player it strikes. At
  // one shot per 1.5 s, two soldiers bring an un-upgraded player (100 points) down in
  // 13 hits, about 9 s of fire.
  int32_t damagePerHit = kDefaultDamagePerHit;
  static constexpr int32_t kDefaultDamagePerHit = 8;

  // Starts firing at `target` (the player's or the ally's object) `delayShoot` seconds
  // from now; the soldier takes its firing pose and never patrols again.
  void StartShoot(platform::GameObject* target, float delayShoot);
  void StopShoot();
  // Fires one bullet when firing is allowed and the last shot is long enough ago.
  void Shoot();

  bool CanShoot() const { return _canShoot; }
  bool CanRotate() const { return _canRotate; }
  platform::GameObject* GetTarget() const { return _target.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void TurnTowardPlayer();
  void ShowShootParticle(platform::Transform& muzzle);
  void FireBullet(platform::Transform& muzzle);

  bool _canShoot = false;
  bool _canRotate = false;
  std::shared_ptr<platform::Prefab> _bulletControllerPrefab;
  platform::Ref<EnemyController> _enemyController;
  Collaborator<IPlayerTarget> _playerController;
  platform::Ref<SpotLightController> _spotLightController;
  std::shared_ptr<platform::Prefab> _shootParticlePrefab;
  platform::Ref<platform::GameObject> _target;
  float _delayShoot = 1.5f;
  float _periodShoot = 0.f;
};

}  // namespace game
