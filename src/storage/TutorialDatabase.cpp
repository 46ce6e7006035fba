#include "storage/TutorialDatabase.h"

#include "flow/Constants.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

int32_t TutorialDatabase::IsNewShop() { return platform::PlayerPrefs::GetInt(Constants::newShopKey, -1); }

void TutorialDatabase::StoreNewShop(bool newShop) {
  platform::PlayerPrefs::SetInt(Constants::newShopKey, newShop ? 1 : 0);
}

}  // namespace game
