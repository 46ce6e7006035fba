#include "storage/UpgradeItemDatabase.h"

#include "flow/Constants.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

std::string UpgradeItemDatabase::KeyOf(UpgradeType type) {
  return std::string(Constants::upgradeItemKey) + "-" + ToString(type);
}

int32_t UpgradeItemDatabase::GetCurrentLevel(UpgradeType type) { return platform::PlayerPrefs::GetInt(KeyOf(type), 1); }

void UpgradeItemDatabase::SetCurrentLevel(UpgradeType type, int32_t level) {
  platform::PlayerPrefs::SetInt(KeyOf(type), level);
}

}  // namespace game
