/*
 * Passes animation messages on to the sniper body. Awake finds the body and ties each message name
 * to a handler; the handler then goes through the stored reference and does nothing when it is
 * empty. Rifle messages go to the body itself, while the reload and scope messages go to the
 * WeaponFiring on the body's object.
 */
#include "player/AnimationChildController.h"

#include "game/Characters.h"
#include "platform/resources/ComponentRegistry.h"
#include "player/SniperCharacterController.h"
#include "player/WeaponFiring.h"

namespace game {
namespace {

const auto kAnimationChildController = platform::ComponentType<AnimationChildController>("AnimationChildController");

}  // namespace

void AnimationChildController::Awake() {
  _sniperCharacterController = GetComponentInParent<SniperCharacterController>(true);
  RegisterMessage("OnTakeRifle", [this] { OnTakeRifle(); });
  RegisterMessage("OnEndTakeRifle", [this] { OnEndTakeRifle(); });
  RegisterMessage("OnPutRifle", [this] { OnPutRifle(); });
  // Registered although the handler is empty: OnPutRifle has already shown the rifle on the back.
  RegisterMessage("OnEndPutRifle", [this] { OnEndPutRifle(); });
  RegisterMessage("OnReloaded", [this] { OnReloaded(); });
  RegisterMessage("OnScoped", [this] { OnScoped(); });
}

void AnimationChildController::OnTakeRifle() {
  if (SniperCharacterController* body = _sniperCharacterController.get()) body->HideRifleInBack();
}

void AnimationChildController::OnEndTakeRifle() {
  SniperCharacterController* body = _sniperCharacterController.get();
  // Only the ally's take-rifle animation starts the level.
  if (body && dynamic_cast<IAllyController*>(body)) body->OnStartGame();
}

void AnimationChildController::OnPutRifle() {
  if (SniperCharacterController* body = _sniperCharacterController.get()) body->ShowRifleInBack();
}

void AnimationChildController::OnReloaded() {
  if (WeaponFiring* firing = Firing()) firing->OnReloaded();
}

void AnimationChildController::OnScoped() {
  if (WeaponFiring* firing = Firing()) firing->OnScoped();
}

// Looked up on each call rather than stored, so a WeaponFiring added after Awake is still found.
// Null when the body or the component is missing.
WeaponFiring* AnimationChildController::Firing() const {
  SniperCharacterController* body = _sniperCharacterController.get();
  return body ? body->GetComponent<WeaponFiring>() : nullptr;
}

}  // namespace game
