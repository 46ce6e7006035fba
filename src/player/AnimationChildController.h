#pragma once
// Sits on a sniper body's model, the object whose animation clips raise the events, and
// hands each event to the body found on the model or its nearest ancestor.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class SniperCharacterController;
class WeaponFiring;

class AnimationChildController : public platform::Component {
 public:
  // The rifle moves from the back to the hands.
  void OnTakeRifle();
  // The ally's take-rifle animation has ended: the level starts. Nothing on the player.
  void OnEndTakeRifle();
  // The rifle moves to the back.
  void OnPutRifle();
  void OnEndPutRifle() {}
  // The player's reload has ended: the magazine is full again.
  void OnReloaded();
  // The player's scope has reached the eye.
  void OnScoped();

 protected:
  void Awake() override;

 private:
  WeaponFiring* Firing() const;

  platform::Ref<SniperCharacterController> _sniperCharacterController;
};

}  // namespace game
