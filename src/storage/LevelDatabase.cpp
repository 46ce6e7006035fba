#include "storage/LevelDatabase.h"

#include "flow/Constants.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

int32_t LevelDatabase::GetCurrentLevel() { return platform::PlayerPrefs::GetInt(Constants::currentLevelKey, 1); }

void LevelDatabase::SetCurrentLevel(int32_t level) { platform::PlayerPrefs::SetInt(Constants::currentLevelKey, level); }

}  // namespace game
