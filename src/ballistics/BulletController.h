#pragma once
// Every shot in the game: a bullet made from "Prefabs/Bullet". The shooter places it at
// its muzzle, sets its speed, tag and layer and calls OnInstantiate. It then flies either
// by physics (one impulse on its rigid body) or, for a kill-camera shot, by hand at
// `speed` units per second. Each physics step (each frame in kill-camera flight) it looks
// one step ahead with a line cast; on a hit it stops at the hit point, waits one frame and
// resolves the hit by the collider's tag, then destroys itself. Only the first hit counts.
#include <cstdint>
#include <memory>

#include "game/BulletTargets.h"
#include "game/Collaborator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"

namespace game {

class BulletController : public platform::Component, public IBullet, public IRifleBullet, public IPlayerRound {
 public:
  // Physics flight: the launch impulse. Kill-camera flight: world units per second.
  float speed = 0.f;
  // The visible model, spun about its own forward axis.
  platform::TransformRef model;
  // Kill-camera shot: the body the shot will kill.
  platform::TransformRef enemyHit;
  // True for a kill-camera shot.
  bool playAnimation = false;
  // Hit points an enemy's bullet takes from the player it strikes; set by the gun.
  int32_t damage = 0;

  // Launch. A bullet tagged "PlayerBullet" flies along its own forward axis; any other
  // aims at `target`'s bust (or `target` itself), or at the player's bust without one.
  void OnInstantiate(platform::GameObject* target) override;
  // An enemy's gun: `speed` and `damage` set, then OnInstantiate.
  void Launch(float speed, int32_t damage, platform::GameObject* target) override;
  // The player's rifle.
  void ScaleSpeed(float factor) override { speed *= factor; }
  void FlyOntoKill(float killSpeed, platform::Transform& target) override;
  void Fire() override { OnInstantiate(nullptr); }
  platform::Transform* GetHitEnemyTransform() const { return enemyHit.get(); }
  const platform::Vector3& GetDirection() const { return _direction; }
  // Resolves a hit on `collider` (null for none) and destroys the bullet; only the first
  // call does anything.
  void OnTriggerEnterFixed(platform::Collider* collider);

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Predict();
  bool IsPlayerLayer() const;
  int LookAheadMask() const;
  platform::Vector3 AimPoint(platform::GameObject* target) const;
  void StopAt(const platform::Vector3& point);

  void HitEnemy(platform::Collider& collider);
  void HitDog(platform::Collider& collider);
  void WoundPlayer(platform::Collider& collider);
  void HitGround(platform::Collider& collider);
  void ShowHeadshot(const platform::Vector3& headPosition);
  void CountHeadshot();
  void EffectAtBullet(const std::shared_ptr<platform::Prefab>& effect);

  std::shared_ptr<platform::Prefab> _bloodPrefab;
  std::shared_ptr<platform::Prefab> _enemyImpactPrefab;
  std::shared_ptr<platform::Prefab> _groundPrefab;
  std::shared_ptr<platform::Prefab> _headShotControllerPrefab;
  // The player's body, found through his interface: what an enemy bullet aims at.
  Collaborator<IKillable> _player;
  platform::Ref<platform::Rigidbody> _rigidbody;
  platform::Vector3 _direction{0.f};
  bool _isResolved = false;
};

}  // namespace game
