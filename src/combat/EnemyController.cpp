/*
 * Handles a soldier's alert and its death, which feed each other across soldiers. OnDie starts a
 * delayed sweep, the sweep calls SeeThePlayer on soldiers and dogs in reach, and an alerted
 * soldier hands over to its EnemyShootController or, if it has a TakeHostage, to that. Awake
 * caches these collaborators, and the methods check them before use because any of them may be
 * absent.
 */
#include "combat/EnemyController.h"

#include <iostream>

#include "combat/DogController.h"
#include "combat/EnemyAlerts.h"
#include "combat/EnemyShootController.h"
#include "combat/KnifeArea.h"
#include "combat/SoldierController.h"
#include "combat/TakeHostage.h"
#include "game/Announcements.h"
#include "game/Tags.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

const auto kEnemyController = platform::ComponentType<EnemyController>("EnemyController")
                                  .Field("spottedImgParent", &EnemyController::spottedImgParent)
                                  .Field("spottedOthersRadius", &EnemyController::spottedOthersRadius);

// Triggers raise their calls on their own object, and the knife area sits on a child of
// the soldier: this hands the child's calls to the soldier.
class EnemyKnifeTrigger : public platform::Component {
 public:
  // Set by WatchKnifeArea right after the component is added; without an owner a trigger call is
  // dropped.
  platform::Ref<EnemyController> owner;

 protected:
  void OnTriggerEnter(platform::Collider& other) override {
    if (EnemyController* enemy = owner.get()) enemy->OnKnifeAreaEntered(other);
  }
};

// In a CLASSIC level a dog goes for whichever of player and ally is strictly nearer to the
// soldier that died (the ally on a tie); in a MOUNTAIN_COUCH level for the ally.
platform::GameObject* DogTarget(const AlertTargets& targets, const platform::Vector3& from) {
  // Outside CLASSIC the ally is returned even when it is null, and with neither body present the
  // result is null too. In CLASSIC with both present, a player 3 units away beats an ally 4 units
  // away.
  if (targets.levelType != LevelType::CLASSIC || !targets.player) return targets.ally;
  if (!targets.ally) return targets.player;
  const float toPlayer = platform::Distance(targets.player->transform().position(), from);
  const float toAlly = platform::Distance(targets.ally->transform().position(), from);
  return toPlayer < toAlly ? targets.player : targets.ally;
}

}  // namespace

void EnemyController::Awake() {
  _animator = GetComponentInChildren<platform::Animator>();
  _enemyMovementController = GetComponent<EnemyMovementController>();
  EnemyShootController* shooter = GetComponent<EnemyShootController>();
  // A gun on the soldier's own object wins over one on a child.
  _enemyShootController = shooter ? shooter : GetComponentInChildren<EnemyShootController>();
  _soldierController = GetComponent<SoldierController>();
  _spottedImagePrefab = platform::Resources::Load<platform::Prefab>("Prefabs/SpottedImage");
  _knifeArea = GetComponentInChildren<KnifeArea>();
  _takeHostage = GetComponent<TakeHostage>();
  // Has to follow the _knifeArea lookup above, since it reads that reference.
  WatchKnifeArea();
  RegisterMessage("OnStopMove", [this] { OnStopMove(); });
  RegisterMessage("OnShoot", [this] { OnShoot(); });
}

void EnemyController::WatchKnifeArea() {
  KnifeArea* area = _knifeArea.get();
  if (!area) return;
  if (&area->gameObject() == &gameObject()) {
    // Its object is removed when the soldier dies, which would take the soldier with it.
    std::cerr << "EnemyController on \"" << gameObject().name()
              << "\": the KnifeArea must sit on a child object, not on the soldier itself\n";
    // No relay is needed here: the soldier's own OnTriggerEnter already receives these calls.
    return;
  }
  area->gameObject().AddComponent<EnemyKnifeTrigger>().owner = this;
}

void EnemyController::OnTriggerEnter(platform::Collider& other) { OnKnifeAreaEntered(other); }

void EnemyController::OnKnifeAreaEntered(platform::Collider& other) {
  // StabFrom takes the soldier by reference, so a missing SoldierController has to be ruled out
  // before it is dereferenced.
  if (!other.CompareTag(tags::kPlayer) || !_soldierController) return;
  if (IPlayerTarget* player = other.GetComponent<IPlayerTarget>()) player->StabFrom(*_soldierController);
}

// The gun is checked first, so a soldier without one ignores the alert entirely: no icon, no
// announcement, and a held hostage is left alone. A holder kills its hostage instead of starting
// to shoot.
void EnemyController::SeeThePlayer(platform::GameObject* target) {
  EnemyShootController* shooter = _enemyShootController.get();
  if (!shooter) return;
  if (TakeHostage* hostage = _takeHostage.get())
    hostage->DieHostage();
  else
    shooter->StartShoot(target, kAlertShootDelay);
  // While the icon exists, a repeated alert neither adds a second one nor announces the player
  // again. ShowSpottedImage dereferences spottedImgParent, so it must be set before the call.
  if (!_spottedImage && spottedImgParent) ShowSpottedImage();
}

void EnemyController::ShowSpottedImage() {
  _spottedImage = CreateSpottedImage(_spottedImagePrefab.get(), *spottedImgParent);
  Announcements::PlayerSpotted().Invoke(gameObject());
}

void EnemyController::SpottedOthers() {
  DelayTask(kSpottedOthersDelay, [this] { AlertOthers(); });
}

void EnemyController::AlertOthers() {
  // Targets and centre are read when the sweep runs, not at the moment of death, so they reflect
  // where everyone stands half a second later.
  const AlertTargets targets = AlertTargets::Find(*this);
  const platform::Vector3 center = transform().position();
  // If the dead soldier's own collider is still in the sphere, the alert has no effect on it,
  // because OnDie has removed its gun.
  for (platform::Collider* collider : platform::Physics::OverlapSphere(center, spottedOthersRadius)) {
    if (collider->CompareTag(tags::kEnemy)) {
      AlertSoldier(*collider, targets);
    } else if (collider->CompareTag(tags::kDog)) {
      if (DogController* dog = collider->GetComponent<DogController>()) dog->SeeThePlayer(DogTarget(targets, center));
    }
  }
}

void EnemyController::OnDie(bool fromStab) {
  if (platform::GameObject* icon = _spottedImage.get()) scene().Destroy(*icon);
  if (TakeHostage* hostage = _takeHostage.get()) hostage->OnDie();
  // Same test as in WatchKnifeArea: a knife area on the soldier itself is left in place, as
  // destroying its object would destroy the soldier.
  if (KnifeArea* area = _knifeArea.get(); area && &area->gameObject() != &gameObject())
    scene().Destroy(area->gameObject());
  if (!fromStab) SpottedOthers();  // a knife kill is silent
  DeleteMovementController();
  // Besides ending the fire, this makes later alerts do nothing, since SeeThePlayer returns when
  // there is no gun.
  DeleteShootController();
  AnnounceTargetDown(gameObject());
}

// All poses share this one integer, so setting a pose replaces the previous one.
void EnemyController::SetAnimation(int value) {
  if (platform::Animator* animator = _animator.get()) animator->SetInteger("Animation", value);
}

void EnemyController::Idle() { SetAnimation(0); }
void EnemyController::Walk() { SetAnimation(1); }
void EnemyController::Run() { SetAnimation(4); }
void EnemyController::Shoot() { SetAnimation(2); }

void EnemyController::OnStartMove(bool canRun) {
  if (canRun)
    Run();
  else
    Walk();
}

void EnemyController::OnStopMove() { Idle(); }
void EnemyController::OnShoot() { Shoot(); }
TakeHostage* EnemyController::GetTakeHostage() const { return _takeHostage.get(); }

void EnemyController::DeleteMovementController() {
  // StartShoot may already have removed the patrol before the soldier dies, so finding none is
  // normal.
  if (EnemyMovementController* movement = _enemyMovementController.get()) scene().Destroy(*movement);
}

void EnemyController::DeleteShootController() {
  if (EnemyShootController* shooter = _enemyShootController.get()) scene().Destroy(*shooter);
}

}  // namespace game
