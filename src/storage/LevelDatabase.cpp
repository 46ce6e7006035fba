/*
 * Reads and writes the current level in the player's preferences; reading checks the range, while
 * writing stores the number as given.
 */
#include "storage/LevelDatabase.h"

#include "platform/prefs/PlayerPrefs.h"
#include "storage/PreferenceKeys.h"
#include "storage/StoredRange.h"

namespace game {

int32_t LevelDatabase::GetCurrentLevel() { return ReadCountingRecord(PreferenceKeys::currentLevelKey); }

void LevelDatabase::SetCurrentLevel(int32_t level) { platform::PlayerPrefs::SetInt(PreferenceKeys::currentLevelKey, level); }

}  // namespace game
