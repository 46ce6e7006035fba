#pragma once
// Switches a rigged body between animated (kinematic bones, animator on) and physics-driven
// (dynamic bones on the corpse layer, animator off). Sits on the body's root.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class Ragdoll : public platform::Component {
 public:
  // Collected before the first frame from the object and its active children.
  std::vector<platform::Ref<platform::Rigidbody>> Rigidbodies;
  std::vector<platform::Ref<platform::CharacterJoint>> CharacterJoints;
  platform::Ref<platform::Animator> RagdollAnimator;

  void ActivateRagdoll();
  void DeactivateRagdoll();

 protected:
  void Start() override;
};

}  // namespace game
