/*
 * Runs the barrel's single explosion: the pointer goes, the mission hears of it, nearby bodies are
 * set running, and last the blast is spawned and the barrel destroyed. The blast prefab is loaded
 * on waking, so it is ready at the hit.
 */
#include "combat/BarrelController.h"

#include "combat/ActionDiversion.h"
#include "combat/Explosion.h"
#include "game/Announcements.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kBarrelController = platform::ComponentType<BarrelController>("BarrelController")
                                   .Base<KillableController>()
                                   .Field("radius", &BarrelController::radius)
                                   .Field("arrow", &BarrelController::arrow);

}  // namespace

void BarrelController::Awake() {
  KillableController::Awake();
  _explosionPrefab = LoadExplosionPrefab();
}

void BarrelController::Explode() {
  if (_hasExplode) return;
  if (platform::GameObject* pointer = arrow.gameObject()) scene().Destroy(*pointer);
  // Set before the announcement and the diversions, so a second hit raised by either returns at
  // the check above.
  _hasExplode = true;
  Announcements::TargetDown().Invoke(gameObject(), true);
  DivertBodiesInBlast();
  ExplodeAnimation();
}

// By the colliders touching the blast, so a body whose centre stands outside but whose
// collider reaches in still runs.
void BarrelController::DivertBodiesInBlast() const {
  for (platform::Collider* collider : platform::Physics::OverlapSphere(transform().position(), radius)) {
    if (ActionDiversion* diversion = collider->GetComponent<ActionDiversion>()) diversion->StartMove();
  }
}

void BarrelController::ExplodeAnimation() {
  // Without a blast prefab the barrel still disappears, just with no effect.
  if (_explosionPrefab) SpawnExplosion(*_explosionPrefab, transform().position());
  scene().Destroy(gameObject());
}

}  // namespace game
