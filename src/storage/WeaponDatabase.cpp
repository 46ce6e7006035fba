/*
 * Keeps the selected rifle's index as one integer preference; index 0 doubles as the answer when
 * nothing is stored.
 */
#include "storage/WeaponDatabase.h"

#include "platform/prefs/PlayerPrefs.h"
#include "storage/PreferenceKeys.h"

namespace game {

int32_t WeaponDatabase::GetSelectedWeapon() { return platform::PlayerPrefs::GetInt(PreferenceKeys::selectedWeaponKey, 0); }

void WeaponDatabase::SetSelectedWeapon(int32_t index) {
  platform::PlayerPrefs::SetInt(PreferenceKeys::selectedWeaponKey, index);
}

}  // namespace game
