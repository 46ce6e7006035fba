#include "storage/WeaponDatabase.h"

#include "storage/PreferenceKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

int32_t WeaponDatabase::GetSelectedWeapon() { return platform::PlayerPrefs::GetInt(PreferenceKeys::selectedWeaponKey, 0); }

void WeaponDatabase::SetSelectedWeapon(int32_t index) {
  platform::PlayerPrefs::SetInt(PreferenceKeys::selectedWeaponKey, index);
}

}  // namespace game
