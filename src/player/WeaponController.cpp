/*
 * Registers the rifle component and ties the names index, ammo and zoom to its members;
 * WeaponFiring computes with the last two.
 */
#include "player/WeaponController.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kWeaponController = platform::ComponentType<WeaponController>("WeaponController")
                                   .Field("index", &WeaponController::index)
                                   .Field("ammo", &WeaponController::ammo)
                                   .Field("zoom", &WeaponController::zoom);

}  // namespace
}  // namespace game
