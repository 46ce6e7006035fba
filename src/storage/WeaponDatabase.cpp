#include "storage/WeaponDatabase.h"

#include "flow/Constants.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

int32_t WeaponDatabase::GetSelectedWeapon() { return platform::PlayerPrefs::GetInt(Constants::selectedWeaponKey, 0); }

void WeaponDatabase::SetSelectedWeapon(int32_t index) {
  platform::PlayerPrefs::SetInt(Constants::selectedWeaponKey, index);
}

}  // namespace game
