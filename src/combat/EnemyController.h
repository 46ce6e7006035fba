#pragma once
// An enemy soldier's awareness. A soldier never looks for the player by itself: it is
// alerted when a soldier or a dog near it dies (or when its searchlight catches someone),
// and then shows the spotted icon over its head, marks the player as spotted, stops its
// patrol and opens fire (or, holding a hostage, kills the hostage). Its own death hides
// the icon, frees its hostage, alerts everyone within reach half a second later (unless
// the knife did it) and reports the soldier to its mission step. A player who walks into
// its knife trigger stabs it.
#include <memory>

#include "combat/EnemyMovementController.h"
#include "game/Characters.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Prefab.h"

namespace game {

class EnemyShootController;
class KnifeArea;
class SoldierController;
class TakeHostage;

class EnemyController : public platform::Component, public IEnemyController {
 public:
  // Seconds between a death and the alert sweep it causes.
  static constexpr float kSpottedOthersDelay = 0.5f;
  // Seconds between an alert and the first shot.
  static constexpr float kAlertShootDelay = 2.f;

  // Scene setting: the point above the soldier under which the spotted icon appears.
  platform::TransformRef spottedImgParent;
  // Radius of the alert sweep made when this soldier dies.
  float spottedOthersRadius = 5.f;

  // Alerts this soldier, with the player's or the ally's object as what it fires at.
  void SeeThePlayer(platform::GameObject* target);
  // The alert sweep around this soldier, half a second from now.
  void SpottedOthers();
  // The soldier's reactions to its own death; the common death calls it last.
  void OnDie(bool fromStab) override;

  // Poses: "Animation" 0, 1, 4 and 2.
  void Idle() override;
  void Walk() override;
  void Run() override;
  void Shoot();

  // For animation events.
  void OnStartMove(bool canRun);
  void OnStopMove();
  void OnShoot();
  TakeHostage* GetTakeHostage() const;

  void DeleteMovementController();
  void DeleteShootController();

  // A trigger of the soldier was entered: the player stabs it from its knife area.
  void OnKnifeAreaEntered(platform::Collider& other);

 protected:
  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  void ShowSpottedImage();
  void AlertOthers();
  void WatchKnifeArea();
  void SetAnimation(int value);

  platform::Ref<platform::Animator> _animator;
  platform::Ref<EnemyMovementController> _enemyMovementController;
  platform::Ref<EnemyShootController> _enemyShootController;
  platform::Ref<SoldierController> _soldierController;
  std::shared_ptr<platform::Prefab> _spottedImagePrefab;
  platform::Ref<KnifeArea> _knifeArea;
  platform::Ref<TakeHostage> _takeHostage;
  platform::Ref<platform::GameObject> _spottedImage;
};

}  // namespace game
