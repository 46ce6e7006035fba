#pragma once
// The names the progress records are kept under in the player's preferences. Changing
// one loses every player's record of it.
#include <string_view>

namespace game {

class PreferenceKeys {
 public:
  PreferenceKeys() = delete;

  static constexpr std::string_view currentLevelKey = "CurrentLevelKey";
  static constexpr std::string_view moneyAmountKey = "MoneyAmountKey";
  static constexpr std::string_view upgradeItemKey = "UpgradeItemKey";  // joined with the upgrade type's name
  static constexpr std::string_view newShopKey = "NewShopKey";
  static constexpr std::string_view selectedWeaponKey = "SelectedWeaponKey";
};

}  // namespace game
