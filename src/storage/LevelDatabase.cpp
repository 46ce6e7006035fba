#include "storage/LevelDatabase.h"

#include "flow/Constants.h"
#include "platform/prefs/PlayerPrefs.h"
#include "storage/StoredRange.h"

namespace game {

int32_t LevelDatabase::GetCurrentLevel() { return ReadCountingRecord(Constants::currentLevelKey); }

void LevelDatabase::SetCurrentLevel(int32_t level) { platform::PlayerPrefs::SetInt(Constants::currentLevelKey, level); }

}  // namespace game
