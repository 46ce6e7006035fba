#pragma once
// Base of everything a bullet can kill: soldiers, dogs, vehicles and the sniper bodies.
// It owns what every death shares: dying once, the collider off, a haptic pulse, the
// player's kill counted, the highlight dropped, the corpse layer and the awareness told.
#include "game/BodyReferences.h"
#include "game/BulletTargets.h"
#include "game/Characters.h"
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/physics/Collider.h"

namespace game {

class KillableController : public platform::Component, public IKillable {
 public:
  // The bullet-time kill camera may follow a fatal player shot at this target.
  bool playAnimOnDeath = false;

  // The common death. `bulletController` is the bullet that killed (null for a stab);
  // `explosion` is carried for the callers and changes nothing here.
  void Die(platform::Component* bulletController, bool explosion, bool fromStab) override;

  // Pushes the rigid bodies of soldiers within reach away from `position`.
  void AddExplosion(const platform::Vector3& position);

  BustReference* GetBustReference() const override { return _bustReference.get(); }
  bool IsDead() const override { return _isDie; }

 protected:
  void Awake() override;

  bool _isDie = false;
  // The scene's game manager, for the subclasses.
  Collaborator<IGameManager> _gameManager;

 private:
  platform::Ref<platform::OutlineHighlight> _outline;
  platform::Ref<BustReference> _bustReference;
  Collaborator<IEnemyController> _enemyController;
  Collaborator<IPlayerController> _playerController;
  platform::Ref<platform::Collider> _collider;
};

}  // namespace game
