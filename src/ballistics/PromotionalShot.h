#pragma once
// The shot the promotional scene films, over and over: a soldier stands at his post, a
// sniper's bullet leaves the muzzle towards his chest and the bullet-time kill camera
// rides it in; a while after he falls a fresh soldier takes his place and the shot comes
// again. Nobody plays: no player, no HUD, no mission.
//
// Scene settings: "muzzle" (where the bullet leaves, pointing anywhere: it turns to the
// target), "targetSpot" (where each soldier stands, facing its forward), "targetTemplate"
// (resource path of the soldier, "Prefabs/Characters/EnemySoldier"), "bulletTime" (the
// scene's kill camera), "firstShotDelay" and "shotInterval" (seconds of game time: the
// calm before each shot, and from one shot to the next soldier).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"

namespace game {

class BulletTime;

class PromotionalShot : public platform::Component {
 public:
  platform::TransformRef muzzle;
  platform::TransformRef targetSpot;
  std::string targetTemplate = "Prefabs/Characters/EnemySoldier";
  platform::Ref<BulletTime> bulletTime;
  float firstShotDelay = 2.f;
  float shotInterval = 10.f;

  // The soldier standing at the post now, if any (tests follow the loop through it).
  platform::GameObject* target() const { return _target.get(); }
  int shotsFired() const { return _shotsFired; }

 protected:
  void Start() override;

 private:
  void PlaceTarget();
  void Fire();
  void ClearTarget();

  platform::Ref<platform::GameObject> _target;
  // The rifle the soldier drops as he dies is no longer among his children.
  platform::Ref<platform::GameObject> _targetWeapon;
  int _shotsFired = 0;
};

}  // namespace game
