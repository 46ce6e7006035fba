/*
 * Registers the component type with MenuController as its base, adding no fields of its own.
 */
#include "flow/AllTimeController.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kAllTimeControllerType =
    platform::ComponentType<AllTimeController>("AllTimeController").Base<MenuController>();

}  // namespace
}  // namespace game
