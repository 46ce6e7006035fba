#pragma once
// Keeps a character's own capsule and its blocker capsule from pushing each other apart.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PrimitiveColliders.h"

namespace game {

class BlockCharacterCollision : public platform::Component {
 public:
  platform::Ref<platform::CapsuleCollider> characterCollider;
  platform::Ref<platform::CapsuleCollider> characterBlockerCollider;

 protected:
  void Start() override;
};

}  // namespace game
