#pragma once
// The three upgrade values the player plays the level with. The main menu's upgrade
// cards write them as they show their items, so before play each holds the current value
// of its upgrade.
#include "game/ScreenCollaborators.h"
#include "platform/core/Component.h"
#include "storage/UpgradeItem.h"

namespace game {

class CharacteristicsController : public platform::Component, public ICharacteristics {
 public:
  // The scope's field of view on a target, in degrees, before the rifle's own zoom.
  float zoomValue = 0.f;
  // Bullets the upgrade adds to the magazine.
  float ammoValue = 0.f;
  // Hit points.
  float healthValue = 0.f;

  // Stores the item's value in the field of its type; another type changes nothing.
  void SetValue(const UpgradeItem& item) override;
};

}  // namespace game
