/*
 * Keeps the shop-news marker as one integer preference, so that unset stays distinct from a stored
 * 0 or 1.
 */
#include "storage/TutorialDatabase.h"

#include "platform/prefs/PlayerPrefs.h"
#include "storage/PreferenceKeys.h"

namespace game {

int32_t TutorialDatabase::IsNewShop() { return platform::PlayerPrefs::GetInt(PreferenceKeys::newShopKey, -1); }

void TutorialDatabase::StoreNewShop(bool newShop) {
  platform::PlayerPrefs::SetInt(PreferenceKeys::newShopKey, newShop ? 1 : 0);
}

}  // namespace game
