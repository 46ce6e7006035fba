/*
 * Drives a dog from patrol through rush to attack or death. Seeing the player queues a rush; once
 * it starts, the patrol component is removed and Update moves the dog until it is close enough to
 * attack, which makes the player lose. Death also removes the patrol, then alerts nearby soldiers
 * after a delay. `_canRush` and `_isDie` decide whether Update moves the dog.
 */
#include "combat/DogController.h"

#include <iostream>

#include "combat/EnemyAlerts.h"
#include "flow/DataState.h"
#include "game/Announcements.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "storage/SoundCues.h"

namespace game {
namespace {

const auto kDogController = platform::ComponentType<DogController>("DogController")
                                .Base<KillableController>()
                                .Field("spottedOthersRadius", &DogController::spottedOthersRadius)
                                .Field("spottedImgParent", &DogController::spottedImgParent);

constexpr float kShortestDirection = 0.00001f;

platform::Vector3 DirectionTo(const platform::Vector3& from, const platform::Vector3& to) {
  const platform::Vector3 offset = to - from;
  const float length = platform::Magnitude(offset);
  // Two points that all but coincide give a zero direction, which avoids dividing by a length near
  // zero.
  return length > kShortestDirection ? offset / length : platform::Vector3(0.f);
}

}  // namespace

void DogController::Awake() {
  KillableController::Awake();
  _rigidbody = GetComponent<platform::Rigidbody>();
  _dogMovementController = GetComponent<DogMovementController>();
  _animator = GetComponentInChildren<platform::Animator>();
  _headReference = GetComponentInChildren<HeadReference>();
  _player = Collaborator<IPlayerTarget>(scene().FindObjectOfType<IPlayerTarget>());
  _spottedImagePrefab = platform::Resources::Load<platform::Prefab>("Prefabs/SpottedImage");
  if (!_animator || !_rigidbody)
    std::cerr << "DogController on \"" << gameObject().name() << "\": a dog needs "
              << (_animator ? "a Rigidbody on its object" : "an Animator among its children") << "\n";
}

void DogController::SeeThePlayer(platform::GameObject* target) {
  if (_isDie) return;
  // Held as a reference because the target may be gone by the time the delay has passed.
  const platform::Ref<platform::GameObject> rushAt = target;
  DelayTask(kRushDelay, [this, rushAt] { StartRush(rushAt.get()); });
  if (!_spottedImage) PlaySoundCue(gameObject(), "Bark");  // as it first sees him
  // While the icon exists, later sightings stop here, with no second icon or announcement. Their
  // rush is already queued above and will take the newer target.
  if (_spottedImage || !spottedImgParent) return;
  _spottedImage = CreateSpottedImage(_spottedImagePrefab.get(), *spottedImgParent);
  Announcements::PlayerSpotted().Invoke(gameObject());
}

void DogController::StartRush(platform::GameObject* target) {
  _canRush = true;
  // Removed before the rush so that the patrol and Rush do not both move the dog.
  DeletePatrol();
  _destinationRush = target;
  Run();
}

void DogController::Update() {
  if (DataState::GameState == GameState::IN_GAME && !_isDie) Rush();
}

// A target that is gone (or never was) leaves the dog standing where it is.
void DogController::Rush() {
  if (!_canRush) return;
  const platform::GameObject* target = _destinationRush.get();
  if (!target) return;
  const platform::Vector3 destination = target->transform().position();
  const platform::Vector3 direction = DirectionTo(transform().position(), destination);
  const float dt = platform::Time::deltaTime();
  const platform::Vector3 next = transform().position() + direction * dt * kRushSpeed;
  // The clamp caps the blend on a long frame: a product of 1.5 counts as 1, so the dog faces its
  // target and does not turn past it.
  const platform::Quaternion turned = platform::Slerp(transform().rotation(), platform::LookRotation(direction),
                                                      platform::Clamp01(dt * kRushTurnRate));
  transform().SetPositionAndRotation(next, turned);
  // Measured from the new position, so the attack begins in the same frame that brings the dog
  // within reach.
  if (platform::Distance(destination, next) < kAttackDistance) StopRush();
}

void DogController::StopRush() {
  // Cleared first, so the next Update does not move the dog or attack again.
  _canRush = false;
  Attack();
  // A kinematic body is no longer pushed by forces or collisions, so the dog holds its place
  // during the attack.
  if (platform::Rigidbody* body = _rigidbody.get()) body->SetKinematic(true);
  platform::GameObject* target = _destinationRush.get();
  if (target)
    if (IAllyBody* ally = target->GetComponent<IAllyBody>()) ally->OnCaughtByDog();
  const bool playerCaught = target && target->GetComponent<IPlayerTarget>();
  // The player loses either way; the flag tells whether the dog caught him or someone else, such
  // as an ally.
  if (IPlayerTarget* player = _player.get()) player->Lose(playerCaught);
}

void DogController::SetAnimation(int value) {
  if (platform::Animator* animator = _animator.get()) animator->SetInteger("Animation", value);
}

void DogController::Idle() { SetAnimation(0); }
void DogController::Walk() { SetAnimation(1); }
void DogController::Run() { SetAnimation(2); }

void DogController::Attack() {
  PlaySoundCue(gameObject(), "Attack");
  if (platform::Animator* animator = _animator.get()) animator->SetTrigger("Attack");
}

void DogController::OnStartMove(bool canRun) {
  if (canRun)
    Run();
  else
    Walk();
}

void DogController::OnStopMove() {
  Idle();
  // A dog that has stopped does not resume its patrol; after this only a rush moves it.
  DeletePatrol();
}

void DogController::DeletePatrol() {
  // Destroys the component, not the dog. Rushing, stopping and dying all come here, so the patrol
  // may already be gone.
  if (DogMovementController* patrol = _dogMovementController.get()) scene().Destroy(*patrol);
}

void DogController::Die(platform::Component* bulletController, bool /*explosion*/, bool /*fromStab*/) {
  // The base class is told of neither explosion nor stab, whatever killed the dog.
  KillableController::Die(bulletController, false, false);
  if (platform::Animator* animator = _animator.get()) animator->SetTrigger("Die");
  OnDie();
}

void DogController::OnDie() {
  DeletePatrol();
  if (platform::GameObject* icon = _spottedImage.get()) scene().Destroy(*icon);
  AnnounceTargetDown(gameObject());
  SpottedOthers();
}

void DogController::SpottedOthers() {
  // The search happens when the delay ends, from where the body then lies, so it finds whoever is
  // near at that moment, not at the time of death.
  DelayTask(kSpottedOthersDelay, [this] { AlertOthers(); });
}

// Only soldiers hear a dog's death.
void DogController::AlertOthers() {
  // Looked up once and shared by every collider in the loop.
  const AlertTargets targets = AlertTargets::Find(*this);
  for (platform::Collider* collider : platform::Physics::OverlapSphere(transform().position(), spottedOthersRadius))
    AlertSoldier(*collider, targets);
}

platform::Vector3 DogController::GetHeadPosition() const {
  // Without a head reference the answer is the world origin, not the dog's own position.
  return _headReference ? _headReference->transform().position() : platform::Vector3(0.f);
}

}  // namespace game
