/*
 * Keeps one integer preference per upgrade type; reads and writes build their key through the same
 * KeyOf, so a level is looked up under the key it was stored with.
 */
#include "storage/UpgradeItemDatabase.h"

#include "platform/prefs/PlayerPrefs.h"
#include "storage/PreferenceKeys.h"
#include "storage/StoredRange.h"

namespace game {

std::string UpgradeItemDatabase::KeyOf(UpgradeType type) {
  return std::string(PreferenceKeys::upgradeItemKey) + "-" + ToString(type);
}

int32_t UpgradeItemDatabase::GetCurrentLevel(UpgradeType type) { return ReadCountingRecord(KeyOf(type)); }

void UpgradeItemDatabase::SetCurrentLevel(UpgradeType type, int32_t level) {
  platform::PlayerPrefs::SetInt(KeyOf(type), level);
}

}  // namespace game
