#include "player/BlockCharacterCollision.h"

#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kBlockCharacterCollision =
    platform::ComponentType<BlockCharacterCollision>("BlockCharacterCollision")
        .Field("characterCollider", &BlockCharacterCollision::characterCollider)
        .Field("characterBlockerCollider", &BlockCharacterCollision::characterBlockerCollider);

}  // namespace

void BlockCharacterCollision::Start() {
  // A template that leaves a capsule unset has nothing to keep apart.
  if (characterCollider && characterBlockerCollider)
    platform::Physics::IgnoreCollision(*characterCollider, *characterBlockerCollider);
}

}  // namespace game
