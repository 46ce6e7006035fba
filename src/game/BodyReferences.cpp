/*
 * Registers the three body markers by name; they hold no data, so no fields are listed with them.
 */
#include "game/BodyReferences.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kBustReference = platform::ComponentType<BustReference>("BustReference");
const auto kHeadReference = platform::ComponentType<HeadReference>("HeadReference");
const auto kWeaponReference = platform::ComponentType<WeaponReference>("WeaponReference");

}  // namespace
}  // namespace game
