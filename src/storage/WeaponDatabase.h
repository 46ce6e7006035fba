#pragma once
// The rifle in use: its index in the weapon shop (0..4).
#include <cstdint>

namespace game {

class WeaponDatabase {
 public:
  WeaponDatabase() = delete;
  static int32_t GetSelectedWeapon();  // 0 when nothing is stored
  static void SetSelectedWeapon(int32_t index);
};

}  // namespace game
