/*
 * Registers the dog's patrol as a component, with the shared movement fields plus its own
 * autoMove.
 */
#include "combat/DogMovementController.h"

#include "combat/MovementFields.h"

namespace game {
namespace {

const auto kDogMovementController =
    WithMovementFields(platform::ComponentType<DogMovementController>("DogMovementController"))
        .Field("autoMove", &DogMovementController::autoMove);

}  // namespace

}  // namespace game
