#pragma once
// The body the player and the ally share: a soldier that carries its rifle slung on its
// back or in its hands, shows a knife only while it stabs, fires from a muzzle point and
// is animated by the animation controller of its model child. The model's clips raise
// events that AnimationChildController relays here.
#include <memory>

#include "combat/SoldierController.h"
#include "game/PlayerState.h"
#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "player/SniperReferences.h"

namespace game {

class BulletController;

class SniperCharacterController : public SoldierController {
 public:
  // Scene setting: the muzzle. Bullets leave from its position and rotation.
  platform::TransformRef bulletPosition;

  // The level starts: the phase becomes IN_GAME.
  virtual void OnStartGame();
  // The phase becomes IS_STARTING and the body takes its rifle from its back.
  void PlayTakeRifleInBack();
  void TakeRifleInback();
  void PutRifleInBack();
  // Rifle on the back, or (Hide) in the hands; a pose whose model is missing is skipped.
  void ShowRifleInBack();
  void HideRifleInBack();
  void ShowKnife();
  void HideKnife();
  void Crouch();

  // The sniper body's fall: gravity off and the "Die" animation. The body is not marked
  // dead and counts no kill; the killable death (three arguments) stays available.
  using SoldierController::Die;
  virtual void Die(BulletController* bulletController, bool explosion);

  PlayerState GetPlayerState() const { return _state; }
  platform::Animator* GetAnimator() const { return _animator.get(); }

 protected:
  void Awake() override;
  void Start() override;

  void SetVelocity(float velocity);

  platform::Ref<platform::Animator> _animator;
  platform::Ref<SniperReference> _sniperReference;
  platform::Ref<SniperInBackReference> _sniperInBackReference;
  platform::Ref<KnifeReference> _knifeReference;
  std::shared_ptr<platform::Prefab> _bulletPrefab;
  std::shared_ptr<platform::Prefab> _bloodKnifeParticlePrefab;
  platform::Ref<platform::Rigidbody> _rigidbody;
  PlayerState _state = PlayerState::MOVING;
};

}  // namespace game
