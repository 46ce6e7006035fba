#pragma once
// A guard dog: a killable body that patrols its path. Alerted by the sweep of a soldier
// killed near it, it shows the spotted icon, and two seconds later rushes straight at its
// target (the player or the ally) at 12 units per second; reaching it, it attacks and the
// level is lost. A dog that dies completes its mission marker and, half a second later,
// alerts the soldiers around it (never other dogs).
#include <memory>

#include "combat/DogMovementController.h"
#include "combat/KillableController.h"
#include "game/BodyReferences.h"
#include "game/Characters.h"
#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"

namespace game {

class DogController : public KillableController, public IDogController {
 public:
  static constexpr float kRushDelay = 2.f;
  static constexpr float kRushSpeed = 12.f;
  static constexpr float kRushTurnRate = 20.f;
  // Closer than this to its target, the dog attacks.
  static constexpr float kAttackDistance = 1.f;
  static constexpr float kSpottedOthersDelay = 0.5f;

  // Radius of the alert sweep made when the dog dies.
  float spottedOthersRadius = 5.f;
  // Scene setting: the point above the dog under which the spotted icon appears.
  platform::TransformRef spottedImgParent;

  // Alerts the dog: it rushes at `target` two seconds from now.
  void SeeThePlayer(platform::GameObject* target);
  void StartRush(platform::GameObject* target);
  // One frame of the rush.
  void Rush();
  // The target is reached: the attack, and the level is lost.
  void StopRush();

  // Poses: "Animation" 0, 1 and 2; the "Attack" trigger.
  void Idle();
  void Walk() override;
  void Run() override;
  void Attack();
  void OnStartMove(bool canRun);
  // The patrol stopped: idle, and the dog never patrols again.
  void OnStopMove() override;

  void Die(platform::Component* bulletController, bool explosion, bool fromStab) override;
  void OnDie();
  // The alert sweep around the dog, half a second from now.
  void SpottedOthers();
  // World position of the head marker; the zero vector when there is none.
  platform::Vector3 GetHeadPosition() const;

  bool IsRushing() const { return _canRush; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void DeletePatrol();
  void AlertOthers();
  void SetAnimation(int value);

  bool _canRush = false;
  platform::Ref<platform::GameObject> _destinationRush;
  platform::Ref<platform::Animator> _animator;
  platform::Ref<DogMovementController> _dogMovementController;
  Collaborator<IPlayerTarget> _player;
  platform::Ref<platform::Rigidbody> _rigidbody;
  std::shared_ptr<platform::Prefab> _spottedImagePrefab;
  platform::Ref<platform::GameObject> _spottedImage;
  platform::Ref<HeadReference> _headReference;
};

}  // namespace game
