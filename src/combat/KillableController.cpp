/*
 * Runs the death that killable bodies share. Awake looks up the components and scene objects once,
 * and Die uses them to take the body from living to dead a single time. A subclass that overrides
 * Awake must still call this one, otherwise the handles stay empty and Die skips the steps that
 * need them.
 */
#include "combat/KillableController.h"

#include "combat/CorpseLayer.h"
#include "combat/ImpactHaptic.h"
#include "game/LevelCollaborators.h"
#include "game/Tags.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kKillableController = platform::ComponentType<KillableController>("KillableController")
                                     .Field("playAnimOnDeath", &KillableController::playAnimOnDeath);

constexpr float kExplosionRadius = 3.f;
constexpr float kExplosionForce = 500.f;

bool FiredByPlayer(const platform::Component* bullet) { return bullet && bullet->CompareTag(tags::kPlayerBullet); }

}  // namespace

void KillableController::Awake() {
  _enemyController = Collaborator<IEnemyController>(GetComponent<IEnemyController>());
  _collider = GetComponent<platform::Collider>();
  // An outline on the object itself wins over one on a child.
  platform::OutlineHighlight* outline = GetComponent<platform::OutlineHighlight>();
  _outline = outline ? outline : GetComponentInChildren<platform::OutlineHighlight>();
  _bustReference = GetComponentInChildren<BustReference>();
  _gameManager = Collaborator<IGameManager>(scene().FindObjectOfType<IGameManager>());
  _playerController = Collaborator<IPlayerController>(scene().FindObjectOfType<IPlayerController>());
}

void KillableController::Die(platform::Component* bulletController, bool /*explosion*/, bool fromStab) {
  // The flag is set before any outside call below, so a call that leads back into Die returns here
  // and the kill is counted once.
  if (_isDie) return;
  if (_collider) _collider->SetEnabled(false);
  _isDie = true;
  PlayImpactHaptic();
  if (FiredByPlayer(bulletController) && _playerController) _playerController->AddKill();
  if (_outline) scene().Destroy(*_outline);
  if (IsLivingEnemyLayer(gameObject().layer())) {
    // A negative layer is not applied; the body then stays on its living layer.
    if (const int corpseLayer = CorpseLayer(); corpseLayer >= 0) gameObject().SetLayer(corpseLayer);
  }
  if (_enemyController) _enemyController->OnDie(fromStab);
}

void KillableController::AddExplosion(const platform::Vector3& position) {
  for (platform::Collider* hit : platform::Physics::OverlapSphere(position, kExplosionRadius)) {
    platform::Rigidbody* body = hit->attachedRigidbody();
    // Bodies without an enemy controller on the collider's object or above it are not pushed, so
    // loose props stay put.
    if (body && hit->GetComponentInParent<IEnemyController>())
      body->AddExplosionForce(kExplosionForce, position, kExplosionRadius);
  }
}

}  // namespace game
