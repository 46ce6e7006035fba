/*
 * Copies an upgrade item's value into the field for its type, replacing the earlier one;
 * PlayerController reads healthValue from here when the level starts.
 */
#include "player/CharacteristicsController.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kCharacteristicsController =
    platform::ComponentType<CharacteristicsController>("CharacteristicsController");

}  // namespace

void CharacteristicsController::SetValue(const UpgradeItem& item) {
  switch (item.type) {
    case UpgradeType::ZOOM: zoomValue = item.value; break;
    case UpgradeType::AMMO: ammoValue = item.value; break;
    case UpgradeType::HEALTH: healthValue = item.value; break;
  }
}

}  // namespace game
