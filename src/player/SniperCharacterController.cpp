/*
 * Looks up the parts of a sniper body, then poses it by setting animator parameters and by
 * switching the rifle and knife models on and off. Awake fills the references that Start and the
 * later calls use, so it has to run first. Each reference is tested before use, so a body that
 * lacks a part skips that step. The level's phase is shared through DataState::GameState, which
 * two of the methods also set.
 */
#include "player/SniperCharacterController.h"

#include "flow/DataState.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

const auto kSniperCharacterController =
    platform::ComponentType<SniperCharacterController>("SniperCharacterController")
        .Base<SoldierController>()
        .Field("bulletPosition", &SniperCharacterController::bulletPosition);

// Takes null for a model the lookup did not find, so the show and hide methods need no test of
// their own.
void SetActiveIfPresent(platform::Component* marker, bool active) {
  if (marker) marker->gameObject().SetActive(active);
}

}  // namespace

void SniperCharacterController::Awake() {
  SoldierController::Awake();
  _rigidbody = GetComponent<platform::Rigidbody>();
  _animator = GetComponentInChildren<platform::Animator>();
  _sniperReference = GetComponentInChildren<SniperReference>();
  _sniperInBackReference = GetComponentInChildren<SniperInBackReference>();
  _knifeReference = GetComponentInChildren<KnifeReference>();
  // Both templates are loaded once here, so a shot or a stab only has to instantiate them.
  _bulletPrefab = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
  _bloodKnifeParticlePrefab = platform::Resources::Load<platform::Prefab>("Prefabs/ParticleSystem/Blood");
}

void SniperCharacterController::Start() {
  if (_animator) _animator->keepAnimatorStateOnDisable = true;
  HideKnife();
  // Every sniper body starts the level with its rifle slung.
  ShowRifleInBack();
}

// PlayerController's Win and Lose return at once in any phase but IN_GAME, so neither can take
// effect before this.
void SniperCharacterController::OnStartGame() { DataState::GameState = GameState::IN_GAME; }

void SniperCharacterController::PlayTakeRifleInBack() {
  DataState::GameState = GameState::IS_STARTING;
  TakeRifleInback();
}

void SniperCharacterController::TakeRifleInback() {
  if (_animator) _animator->SetTrigger("TakeRifleInBack");
}

void SniperCharacterController::PutRifleInBack() {
  if (_animator) _animator->SetTrigger("PutRifleInBack");
}

// The two models are switched in opposite directions, so that a body with both shows one rifle at
// a time.
void SniperCharacterController::ShowRifleInBack() {
  SetActiveIfPresent(_sniperInBackReference.get(), true);
  SetActiveIfPresent(_sniperReference.get(), false);
}

void SniperCharacterController::HideRifleInBack() {
  SetActiveIfPresent(_sniperInBackReference.get(), false);
  SetActiveIfPresent(_sniperReference.get(), true);
}

void SniperCharacterController::ShowKnife() { SetActiveIfPresent(_knifeReference.get(), true); }

void SniperCharacterController::HideKnife() { SetActiveIfPresent(_knifeReference.get(), false); }

// WeaponFiring writes 0 and 1 to the same "Animation" integer, so the last write decides the pose.
void SniperCharacterController::Crouch() {
  if (_animator) _animator->SetInteger("Animation", 2);
}

void SniperCharacterController::SetVelocity(float velocity) {
  if (_animator) _animator->SetFloat("Velocity", velocity);
}

// Neither argument is read, which is why Lose can pass null for the bullet.
void SniperCharacterController::Die(BulletController* /*bulletController*/, bool /*explosion*/) {
  if (_rigidbody) _rigidbody->SetUseGravity(false);
  if (_animator) _animator->SetTrigger("Die");
}

}  // namespace game
