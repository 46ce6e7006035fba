#pragma once
// One purchasable upgrade: its stored level, the price of the next level and the effect
// at the current one. Price and value are fixed when the item is built; the main menu
// rebuilds its items after a purchase.
#include <cstdint>

#include "storage/UpgradeType.h"

namespace game {

class UpgradeItem {
 public:
  explicit UpgradeItem(UpgradeType t);

  // 20 x level - 5: 15, 35, 55 ... with no upper level.
  int32_t GetPrice() const;
  // ZOOM: scope field of view, 30 narrowing by 2 per level down to 15.
  // AMMO: extra rounds, 1 + level / 5, at most 8. HEALTH: 100 + 10 per level above 1.
  float GetValue() const;

  UpgradeType type;
  int32_t price;
  int32_t level;
  float value;
};

}  // namespace game
