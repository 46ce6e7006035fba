#include "combat/SoldierController.h"

#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kSoldierController =
    platform::ComponentType<SoldierController>("SoldierController").Base<KillableController>();

}  // namespace

void SoldierController::Awake() {
  KillableController::Awake();
  _weaponReference = GetComponentInChildren<WeaponReference>(true);
  _headReference = GetComponentInChildren<HeadReference>();
  _ragdoll = GetComponentInChildren<Ragdoll>();
}

// Unlike the base, these steps run again on a body that is already dead: the ragdoll
// takes one more push at the new bullet's position.
void SoldierController::Die(platform::Component* bulletController, bool /*explosion*/, bool fromStab) {
  KillableController::Die(bulletController, false, fromStab);
  DropWeapon();
  if (!_ragdoll) return;  // a body without one keeps its last pose
  _ragdoll->ActivateRagdoll();
  if (bulletController) AddExplosion(bulletController->transform().position());
}

platform::Vector3 SoldierController::GetHeadPosition() const {
  return _headReference ? _headReference->transform().position() : platform::Vector3(0.f);
}

void SoldierController::DropWeapon() {
  if (!_weaponReference) return;
  platform::GameObject& weapon = _weaponReference->gameObject();
  weapon.transform().SetParent(nullptr, true);
  if (auto* box = weapon.GetComponentInChildren<platform::BoxCollider>()) box->SetEnabled(true);
  // A second death finds the body it was given the first time.
  if (!weapon.GetComponent<platform::Rigidbody>()) weapon.AddComponent<platform::Rigidbody>();
}

}  // namespace game
