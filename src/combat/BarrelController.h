#pragma once
// An explosive barrel. The first hit sets it off: it completes its mission marker, sends
// every soldier and dog whose collider reaches into its blast running along their
// diversion paths, and vanishes in the shared blast. It hurts nobody and counts no kill.
#include <memory>

#include "combat/KillableController.h"
#include "game/BulletTargets.h"
#include "platform/core/TransformRef.h"
#include "platform/resources/Prefab.h"

namespace game {

class BarrelController : public KillableController, public IBarrelController {
 public:
  // Scene setting: soldiers and dogs whose colliders reach within this are diverted.
  float radius = 0.f;
  // Scene setting: the pointer above the barrel, removed when it explodes.
  platform::TransformRef arrow;

  // Once only; a second hit finds the barrel already gone.
  void Explode() override;
  // The blast at the barrel and the barrel's removal.
  void ExplodeAnimation();

  bool HasExploded() const { return _hasExplode; }

 protected:
  void Awake() override;

 private:
  void DivertBodiesInBlast() const;

  std::shared_ptr<platform::Prefab> _explosionPrefab;
  bool _hasExplode = false;
};

}  // namespace game
