#pragma once
// What the main menu's upgrade buttons improve.
#include <cstdint>
#include <string>

namespace game {

enum class UpgradeType : int32_t { ZOOM = 0, AMMO = 1, HEALTH = 2 };

// The value's name as it appears in the stored key ("ZOOM"); an undeclared value is
// written as its number, so it still gets a key of its own.
inline std::string ToString(UpgradeType type) {
  switch (type) {
    case UpgradeType::ZOOM: return "ZOOM";
    case UpgradeType::AMMO: return "AMMO";
    case UpgradeType::HEALTH: return "HEALTH";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace game
