#pragma once
// A humanoid body's death: the common death, then the weapon falls, the body goes limp as
// a ragdoll and the bullet's impact pushes it.
#include "combat/KillableController.h"
#include "combat/Ragdoll.h"
#include "game/BodyReferences.h"

namespace game {

class SoldierController : public KillableController, public ISoldierBody {
 public:
  void Die(platform::Component* bulletController, bool explosion, bool fromStab) override;
  // World position of the head marker; the zero vector when there is none.
  platform::Vector3 GetHeadPosition() const override;

 protected:
  void Awake() override;

  platform::Ref<HeadReference> _headReference;
  platform::Ref<WeaponReference> _weaponReference;

 private:
  void DropWeapon();

  platform::Ref<Ragdoll> _ragdoll;
};

}  // namespace game
