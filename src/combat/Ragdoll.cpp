/*
 * Gathers the bodies and joints in Start, then switches them together between animated and limp.
 * Until Start has run the lists are empty and neither switch reaches a bone.
 * SoldierController::Die may activate the ragdoll repeatedly, which just sets the same values
 * again.
 */
#include "combat/Ragdoll.h"

#include "combat/CorpseLayer.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kRagdoll = platform::ComponentType<Ragdoll>("Ragdoll");

template <class T>
std::vector<platform::Ref<T>> Handles(const std::vector<T*>& found) {
  return {found.begin(), found.end()};
}

}  // namespace

void Ragdoll::Start() {
  Rigidbodies = Handles(gameObject().GetComponentsInChildren<platform::Rigidbody>());
  CharacterJoints = Handles(gameObject().GetComponentsInChildren<platform::CharacterJoint>());
  RagdollAnimator = GetComponent<platform::Animator>();
  DeactivateRagdoll();
}

void Ragdoll::DeactivateRagdoll() {
  for (const auto& body : Rigidbodies) {
    if (!body) continue;
    body->SetKinematic(true);
    body->SetCollisionDetectionMode(platform::CollisionDetectionMode::ContinuousDynamic);
    body->SetInterpolation(platform::RigidbodyInterpolation::None);
  }
  if (RagdollAnimator) RagdollAnimator->SetEnabled(true);
}

void Ragdoll::ActivateRagdoll() {
  const int corpseLayer = CorpseLayer();
  for (const auto& body : Rigidbodies) {
    if (!body) continue;
    body->SetKinematic(false);
    body->SetCollisionDetectionMode(platform::CollisionDetectionMode::Discrete);
    body->SetInterpolation(platform::RigidbodyInterpolation::Interpolate);
    // KillableController::Die moves only its own object, so each bone's object needs the layer set
    // here.
    if (corpseLayer >= 0) body->gameObject().SetLayer(corpseLayer);
  }
  for (const auto& joint : CharacterJoints) {
    if (!joint) continue;
    // Projection pulls a joint back together when its parts drift beyond the distance, which keeps
    // limbs from stretching under a push.
    joint->enableProjection = true;
    joint->projectionDistance = 0.01f;
  }
  // A running animator would go on writing the bone poses over the physics.
  if (RagdollAnimator) RagdollAnimator->SetEnabled(false);
}

}  // namespace game
