#pragma once
// One rifle of the weapon shop and the stored level from which it is unlocked.
#include <cstdint>

namespace game {

class WeaponShopItem {
 public:
  WeaponShopItem(int32_t index, int32_t levelRequired) : index(index), levelRequired(levelRequired) {}

  int32_t index;          // also the value stored as the selected weapon
  int32_t levelRequired;
};

}  // namespace game
